/*
 * Measures how far a stain is scraped by dividing two pixel counts. The target count is taken once
 * at start from the texture that gives the stain its shape; the clean count is taken from the
 * "_AlphaMap" on every query. The two kinds differ only in where the target comes from and how the
 * share becomes progress.
 */
#include "crafting/drawing/Stain.h"

#include "crafting/drawing/TextureExtensions.h"
#include "engine/core/Console.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace Brenwick::Models
{
namespace
{
int AlphaMapId()
{
    static const int id = engine::Shader::PropertyToId("_AlphaMap");
    return id;
}
int MaskTextureId()
{
    static const int id = engine::Shader::PropertyToId("_MaskTexture");
    return id;
}
int MainTextureId()
{
    static const int id = engine::Shader::PropertyToId("_MainTex");
    return id;
}

engine::Texture* MaterialTexture(const engine::MeshRenderer* renderer, int id)
{
    // A missing renderer, material or texture ends as null, which the pixel counters treat as 0
    // pixels.
    const engine::Material* material = renderer ? renderer->SharedMaterial() : nullptr;
    return material ? material->GetTexture(id) : nullptr;
}
} // namespace

void Stain::RegisterFields(engine::TypeBuilder<Stain>& t)
{
    t.Field("m_progressWeight", &Stain::m_progressWeight);
    t.Field("m_targetProgress", &Stain::m_targetProgress);
}

void CountedStain::RegisterFields(engine::TypeBuilder<CountedStain>& t)
{
    t.Field("m_meshRenderer", &CountedStain::m_meshRenderer);
    t.Field("m_targetPaintedPixels", &CountedStain::m_targetPaintedPixels);
}

void CountedStain::OnStart()
{
    // This overwrites any target count loaded through the registered field.
    m_targetPaintedPixels = Extensions::TextureExtensions::GetOpaquePixels(TargetTexture());
}

float CountedStain::CleanShare()
{
    if (m_targetPaintedPixels <= 0)
    {
        // Nothing marked: there is nothing to scrape, and dividing would give no number.
        if (!m_reportedEmptyTarget)
            engine::Console::LogError("Stain '" + GetSceneObject()->Name() +
                                      "' marks no pixel to clean; its progress stays 0");
        m_reportedEmptyTarget = true;
        return 0.f;
    }
    // Both counts are in pixels of their own texture, so the map and the target texture should
    // have equal sizes: a map twice as wide and high would yield four times the count.
    const int clean = Extensions::TextureExtensions::GetTransparentPixels(
        MaterialTexture(m_meshRenderer.Get(), AlphaMapId()));
    return static_cast<float>(clean) / static_cast<float>(m_targetPaintedPixels);
}

float MaskableStain::Progress()
{
    // The share can exceed 1, because clean pixels outside the shape are counted too.
    return std::clamp(CleanShare(), 0.f, 1.f);
}

engine::Texture* MaskableStain::TargetTexture() const
{
    return MaterialTexture(m_meshRenderer.Get(), MaskTextureId());
}

float PaintingStain::Progress()
{
    // Written as a negation so that NaN also takes this branch, along with zero and negative
    // targets.
    if (!(m_targetProgress > 0.f))
        return std::clamp(CleanShare(), 0.f, 1.f);
    // With 4000 target pixels, 1000 clean ones and a target progress of 0.5, the share is 0.25 and
    // the progress 0.5.
    return std::clamp(CleanShare() / m_targetProgress, 0.f, 1.f);
}

engine::Texture* PaintingStain::TargetTexture() const
{
    return MaterialTexture(m_meshRenderer.Get(), MainTextureId());
}

} // namespace Brenwick::Models
