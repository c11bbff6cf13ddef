/*
 * Draws a sprite as a four-vertex quad that DrawMesh refills on each call from the sprite's
 * current size, pivot and texture rectangle and from the renderer's colour. OnCreate supplies a
 * material if none is set, the quad is made at the first draw that has a sprite, and OnDestroy
 * destroys both but leaves the sprite alone.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine
{

SpriteRenderer::~SpriteRenderer() = default;

Sprite* SpriteRenderer::GetSprite() const
{
    return m_sprite.Get();
}
void SpriteRenderer::SetSprite(Sprite* sprite)
{
    m_sprite = sprite;
}

void SpriteRenderer::OnCreate()
{
    if (!SharedMaterial())
    {
        Material* m = Material::Create("Sprites/Default");
        m->SetName("Sprites-Default");
        // Kept apart from the shared material so that OnDestroy destroys the material made here
        // and not one that a caller assigned.
        m_defaultMaterial = m;
        SetSharedMaterial(m);
    }
}

void SpriteRenderer::OnDestroy()
{
    Renderer::OnDestroy();
    if (m_quad)
        Object::Destroy(m_quad.Get());
    if (m_defaultMaterial)
        Object::Destroy(m_defaultMaterial.Get());
}

Vector2 SpriteRenderer::DrawnSize() const
{
    const Sprite* sprite = m_sprite.Get();
    return sprite ? sprite->WorldSize() : Vector2();
}

const Mesh* SpriteRenderer::DrawMesh(Matrix4x4& localToWorld)
{
    localToWorld = GetTransform() ? GetTransform()->LocalToWorldMatrix() : Matrix4x4::Identity();
    const Sprite* sprite = m_sprite.Get();
    if (!sprite)
        return nullptr;
    if (!m_quad)
        m_quad = Mesh::Create();
    const Vector2 size = sprite->WorldSize();
    // The pivot is a fraction of the size: pivot (0.5, 0.5) with size 2 by 1 puts the lower left
    // corner at (-1, -0.5).
    const Vector2 lo{-sprite->Pivot().x * size.x, -sprite->Pivot().y * size.y};
    const Rect uv = sprite->TextureCoordinateRect();
    Mesh& q = *m_quad;
    q.SetVertices({{lo.x, lo.y, 0.f},
                   {lo.x, lo.y + size.y, 0.f},
                   {lo.x + size.x, lo.y + size.y, 0.f},
                   {lo.x + size.x, lo.y, 0.f}});
    q.SetColors({m_color, m_color, m_color, m_color});
    const Vector2 uvs[4] = {
        {uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
    q.SetUVs(0, std::span<const Vector2>(uvs));
    q.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    q.SetTriangles({0, 1, 2, 0, 2, 3});
    // The sprite's texture reaches the shader through the block, as "_MainTex".
    static const int mainTex = Shader::PropertyToId("_MainTex");
    Texture* texture = sprite->GetTexture();
    // The block is copied and set again only on a change. Has is tested too, so a null texture is
    // still stored when the block has no entry.
    if (PropertyBlock().GetTexture(mainTex) != texture || !PropertyBlock().Has(mainTex))
    {
        MaterialPropertyBlock block = PropertyBlock();
        block.SetTexture(mainTex, texture);
        SetPropertyBlock(block);
    }
    return m_quad.Get();
}

} // namespace engine
