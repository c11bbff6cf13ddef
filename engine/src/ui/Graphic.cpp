/*
 * Base behaviour of a drawn interface element: it finds its rectangle and root canvas, and keeps a
 * mesh that Mesh refills when it is asked for and something has changed. Colour changes mark the
 * mesh dirty, while the rectangle and canvas scale are compared with the values last used.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void Graphic::RegisterFields(TypeBuilder<Graphic>& t)
{
    t.Field("m_color", &Graphic::m_color);
    t.Field("m_raycastTarget", &Graphic::m_raycastTarget);
    t.Field("m_material", &Graphic::m_material);
}

void Graphic::OnCreate()
{
    RectTransform::Ensure(*GetSceneObject());
}

void Graphic::SetColor(const Color& color)
{
    m_color = color;
    SetVerticesDirty();
}

bool Graphic::Raycast(Vector2, const Camera*) const
{
    // EventSystem has already tested the rectangle, so the whole of it counts as hit here.
    return true;
}

RectTransform* Graphic::GetRectTransform() const
{
    return RectTransform::Ensure(*GetSceneObject());
}

Canvas* Graphic::GetCanvas() const
{
    Canvas* c = GetSceneObject()->GetComponentInParent<Canvas>();
    return c ? c->RootCanvas() : nullptr;
}

float Graphic::CanvasScale() const
{
    const Canvas* c = GetCanvas();
    return c ? c->ScaleFactor() : 1.f;
}

const UiMesh& Graphic::Mesh()
{
    // The rectangle follows parents and the screen without telling the graphic, so it is compared.
    const Rect rect = GetRectTransform()->GetRect();
    const float scale = CanvasScale();
    if (m_verticesDirty || rect != m_filledRect || scale != m_filledScale || MeshOutdated())
    {
        // Cleared before the fill, so a graphic that marks itself dirty while filling is filled
        // again next time.
        m_verticesDirty = false;
        m_filledRect = rect;
        m_filledScale = scale;
        m_mesh.Clear();
        OnPopulateMesh(m_mesh);
    }
    return m_mesh;
}

void Graphic::OnPopulateMesh(UiMesh& mesh)
{
    mesh.AddQuad(GetRectTransform()->GetRect(), m_color, Rect(0.f, 0.f, 1.f, 1.f));
}

} // namespace engine
