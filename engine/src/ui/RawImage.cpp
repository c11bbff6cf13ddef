/*
 * Draws a texture as a single tinted quad filling the object's rectangle, with m_uvRect choosing
 * the part shown; both setters mark the vertices dirty so the mesh gets built again.
 */
#include "engine/ui/RawImage.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void RawImage::RegisterFields(TypeBuilder<RawImage>& t)
{
    t.Field("m_texture", &RawImage::m_texture);
    t.Field("m_uvRect", &RawImage::m_uvRect);
}

void RawImage::SetTexture(Texture* texture)
{
    m_texture = texture;
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv)
{
    m_uvRect = uv;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(UiMesh& mesh)
{
    mesh.AddQuad(GetRectTransform()->GetRect(), m_color, m_uvRect);
}

} // namespace engine
