#pragma once

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/object/Ref.h"

#include <functional>
#include <span>
#include <vector>

namespace engine
{
class Texture2D;
}

namespace TamselExtra
{

/// A paintable coverage mask, held as a float per pixel and as a red-and-alpha texture, with the
/// share of the maskable area covered. Pixel writes go to the mask's own buffer; they reach the texture
/// only through Apply, TryApply or Modify with apply.
class TextureMask
{
  public:
    enum class MaskOperation
    {
        Set = 0,
        Shift = 1,
        Max = 2,
        Min = 3
    };
    /// The writable pixel buffer (width x height, bottom row first).
    using Pixels = std::span<engine::Color32>;

    static constexpr engine::Color32 MaskedColor{255, 0, 0, 255};

    int width = 0;
    int height = 0;
    /// Pixels counted (may differ from width x height).
    int length = 0;
    engine::Color clearColor;
    float fullMaskThreshold = 0.f;
    engine::Ref<engine::Texture2D> tex;
    bool dirty = false;
    std::vector<float> masked;
    float cachedMaskedCount = 0.f;
    float freeMaskCount = 0.f;

    /// A square mask of size x size pixels.
    TextureMask(int size, float maxRatio, engine::Color clear = engine::Color(0, 0, 0, 0));
    TextureMask(int w, int h, int l, float maxRatio, engine::Color clear = engine::Color(0, 0, 0, 0));

    void Reset();
    /// i = y * width + x; true exactly when x, y and i are inside.
    bool GetIndex(int x, int y, int& i) const;
    /// Writes pixel i of `pixels` and its coverage; an index outside the coverage or the buffer is a
    /// logged error and writes nothing.
    void Mask(Pixels pixels, int i, float m, MaskOperation op);
    /// Hands the pixel buffer to mod; then uploads (apply) or marks the mask dirty.
    void Modify(const std::function<void(Pixels)>& mod, bool apply);
    void Apply();
    /// Uploads when dirty (and answers true).
    bool TryApply();
    /// Grants pixel i for free: covered, but neither work done nor work to do.
    void SetFreeMasked(int i);
    /// The coverage of pixel i (0 with a logged error outside).
    float GetMask(int i) const;

    float maskedRatio() const;
    float fullMaskedRatio() const;
    bool fullyMasked() const;

    void Destroy();

  private:
    bool CheckIndex(int i, const char* what) const;

    std::vector<engine::Color32> m_pixels;
};

} // namespace TamselExtra
