/*
 * A render texture that rewrites itself with a material: Create fills it from a texture or a
 * colour, and each Update runs one pass over the old content.
 */
#include "engine/render/CustomRenderTexture.h"

#include "RenderAssets.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace engine
{

CustomRenderTexture* CustomRenderTexture::Create(int width, int height, Material* material)
{
    auto* t = new CustomRenderTexture(width, height);
    // Tracked assets are destroyed by Graphics::Reset.
    render_detail::TrackAsset(t);
    t->m_material = material;
    t->Initialize();
    return t;
}

void CustomRenderTexture::Initialize()
{
    if (Texture* source = m_initializationTexture.Get())
        Graphics::Blit(source, this);
    else
        Clear(false, true, m_initializationColor);
}

void CustomRenderTexture::Update()
{
    Material* material = m_material.Get();
    if (!material)
        return;
    // The program reads the old content while the new one is written, so it reads a copy.
    RenderTexture* previous = RenderTexture::GetTemporary(Width(), Height(), 0);
    // The copy has the same size, so point filtering hands each texel its exact old value instead
    // of a blend with neighbours.
    previous->SetFilterMode(engine::FilterMode::Point);
    Graphics::Blit(this, previous);
    Graphics::Blit(previous, this, material);
    RenderTexture::ReleaseTemporary(previous);
}

} // namespace engine
