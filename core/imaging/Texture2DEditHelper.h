#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2Int.h"
#include "engine/object/Ref.h"

namespace engine
{
class Texture2D;
}

/// Pixel editing over an own RGBA copy of a texture: pixels by index (x + y * Width, bottom row
/// first) or by position; writes change the copy's memory at once and count as uploaded at Apply.
class Texture2DEditHelper
{
  public:
    /// Copies the source's pixels into a new RGBA texture of its size.
    explicit Texture2DEditHelper(const engine::Texture2D& source);
    ~Texture2DEditHelper();
    Texture2DEditHelper(const Texture2DEditHelper&) = delete;
    Texture2DEditHelper& operator=(const Texture2DEditHelper&) = delete;

    /// The own copy (destroyed with the helper).
    engine::Texture2D* Texture() const { return m_texture.Get(); }
    /// Width in pixels.
    int Width() const { return m_width; }
    /// Height in pixels.
    int Height() const { return m_height; }
    /// Width * Height.
    int Count() const { return m_width * m_height; }

    /// The pixel at an index; transparent black outside.
    engine::Color32 GetPixel(int index) const;
    engine::Color32 GetPixel(int x, int y) const { return GetPixel(PosToIndex(x, y)); }
    engine::Color32 GetPixel(engine::Vector2Int pos) const { return GetPixel(PosToIndex(pos)); }
    engine::Color32 operator[](int index) const { return GetPixel(index); }
    /// Writes the pixel at an index; indices outside are ignored.
    void SetPixel(int index, engine::Color32 color);
    void SetPixel(int x, int y, engine::Color32 color) { SetPixel(PosToIndex(x, y), color); }
    void SetPixel(engine::Vector2Int pos, engine::Color32 color) { SetPixel(PosToIndex(pos), color); }

    /// Every pixel = the colour in 8 bits per channel (clamped, times 255, rounded), then Apply.
    void FillColor(const engine::Color& color);
    /// Marks the upload of the written pixels.
    void Apply();

    /// 0 <= x < Width and 0 <= y < Height.
    bool CheckValidPos(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
    bool CheckValidPos(engine::Vector2Int pos) const { return CheckValidPos(pos.x, pos.y); }
    /// 0 <= index < Count.
    bool CheckValidPos(int index) const { return index >= 0 && index < Count(); }
    /// x + y * Width.
    int PosToIndex(int x, int y) const { return x + y * m_width; }
    int PosToIndex(engine::Vector2Int pos) const { return PosToIndex(pos.x, pos.y); }
    /// (index mod Width, floor(index / Width)).
    engine::Vector2Int IndexToPos(int index) const;

  private:
    engine::Ref<engine::Texture2D> m_texture;
    int m_width = 0;
    int m_height = 0;
};
