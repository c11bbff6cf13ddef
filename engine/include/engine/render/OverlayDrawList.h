#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <optional>
#include <vector>

namespace engine
{

class Material;
class Mesh;
class Texture;

/// Screen-space draws of the interface, filled each frame by the overlay callbacks
/// (Graphics::AddOverlayCallback) and drawn over every camera's image in the order added, without
/// depth test or face culling. Coordinates are screen pixels, origin bottom left, y up.
class OverlayDrawList
{
  public:
    /// One queued draw (consecutive quads of one texture, material and clip share a draw).
    struct Draw
    {
        /// Own geometry of quads (empty for a mesh draw).
        std::vector<Vector3> positions;
        std::vector<Color> colors;
        std::vector<Vector4> uvs;
        std::vector<int> indices;
        /// Mesh of a mesh draw (null for quads).
        const Mesh* mesh = nullptr;
        /// Mesh to screen pixels (identity for quads).
        Matrix4x4 toScreen = Matrix4x4::Identity();
        /// Material (null: the interface default material).
        Material* material = nullptr;
        /// Values over the material ("_MainTex" for quads).
        MaterialPropertyBlock block;
        /// Texture of a quad batch (batching key).
        Texture* texture = nullptr;
        /// Pixels outside are not drawn (none: the whole screen).
        std::optional<Rect> clip;
    };

    /// Width of the screen in pixels.
    int Width() const { return m_width; }
    /// Height of the screen in pixels.
    int Height() const { return m_height; }

    /// Queues a textured quad over `rect` (pixels) reading `uv` of the texture (null: white), tinted
    /// by `color`, with `material` (null: the interface default "UI/Default").
    void AddQuad(const Rect& rect, Texture* texture, const Color& color = Color::White(),
                 const Rect& uv = Rect(0.f, 0.f, 1.f, 1.f), Material* material = nullptr);
    /// Queues a mesh whose positions `toScreen` maps to screen pixels (z ignored), with its material
    /// and values; the mesh must stay alive until the frame is drawn.
    void AddMesh(const Mesh& mesh, const Matrix4x4& toScreen, Material* material,
                 const MaterialPropertyBlock* block = nullptr);
    /// Limits the following draws to a pixel rectangle.
    void SetClipRect(const Rect& rect) { m_clip = rect; }
    /// Lifts the limit for the following draws.
    void ClearClipRect() { m_clip.reset(); }

    /// The queued draws in order.
    const std::vector<Draw>& Draws() const { return m_draws; }
    /// False in a frame whose screen image is not drawn (Graphics::RenderFrame(false)): callbacks
    /// may then skip building draws nobody sees, but still do their other work (layout).
    bool IsDrawn() const { return m_drawn; }
    /// Forgets the queued draws and sets the screen size and whether the list will be drawn.
    void Begin(int width, int height, bool drawn = true);

  private:
    std::vector<Draw> m_draws;
    std::optional<Rect> m_clip;
    int m_width = 0;
    int m_height = 0;
    bool m_drawn = true;
};

} // namespace engine
