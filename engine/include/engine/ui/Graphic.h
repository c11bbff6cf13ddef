#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine
{

class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture;
template <typename T> class TypeBuilder;

/// Base of everything an interface draws: fills a UiMesh in local space when marked dirty, and is a
/// pointer target over its rectangle when RaycastTarget is set. A custom graphic overrides
/// OnPopulateMesh and calls SetVerticesDirty when its shape changes.
class Graphic : public Component
{
  public:
    /// Base colour, multiplied into every vertex.
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color);
    /// Whether the pointer can hit this graphic.
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    /// Material to draw with (null: the interface default).
    Material* GetMaterial() const { return m_material; }
    void SetMaterial(Material* material) { m_material = material; }
    /// Tint on top of the colour set by selectables' colour transitions (white: none).
    const Color& Tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    /// The texture the mesh's uvs read (null: white).
    virtual Texture* MainTexture() const { return nullptr; }
    /// True when a screen point hits this graphic, given that it lies inside the rectangle; the base
    /// accepts every such point.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    /// Asks for the mesh to be filled again before the next draw.
    void SetVerticesDirty() { m_verticesDirty = true; }
    /// True until the mesh was filled after the last change.
    bool VerticesDirty() const { return m_verticesDirty; }
    /// The mesh as last filled (filled now when dirty); valid until the next change.
    const UiMesh& Mesh();

    /// The element's rect transform (never null once created).
    RectTransform* GetRectTransform() const;
    /// The root canvas above this graphic, or null when it is not under a canvas.
    Canvas* GetCanvas() const;

    static void RegisterFields(TypeBuilder<Graphic>& t);

  protected:
    /// Fills the mesh in local space; the base draws the rectangle in the colour.
    virtual void OnPopulateMesh(UiMesh& mesh);
    void OnCreate() override;
    /// Screen pixels per canvas unit of the canvas above (1 without one).
    float CanvasScale() const;
    /// True when the mesh must be filled again for a reason the graphic tracks itself.
    virtual bool MeshOutdated() const { return false; }

    Color m_color = Color::White();
    bool m_raycastTarget = true;
    Material* m_material = nullptr;

  private:
    Color m_tint = Color::White();
    UiMesh m_mesh;
    bool m_verticesDirty = true;
    Rect m_filledRect; // the rectangle and scale the mesh was filled for
    float m_filledScale = 0.f;
};

} // namespace engine
