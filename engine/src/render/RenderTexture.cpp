/*
 * Implements colour targets with an optional float depth plane, plus the shared state that says
 * which one is active and which temporaries can be reused. Create hands each new texture to the
 * asset tracker, and GetTemporary goes through Create only when no idle pooled texture fits.
 * ReleaseTemporary just marks a pooled texture idle, so its storage and pixels stay for the next
 * taker, who must call Clear if old contents matter.
 */
#include "engine/render/RenderTexture.h"

#include "Rasterizer.h"
#include "RenderAssets.h"
#include "engine/object/Ref.h"

#include <algorithm>
#include <cstring>

namespace engine
{
namespace
{
struct TargetState
{
    Ref<RenderTexture> active;
    std::vector<Ref<RenderTexture>> pool;
};
TargetState& State()
{
    static TargetState s;
    return s;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height, TextureFormat::RGBA8), m_depthBits(depthBits)
{
    m_wrap = WrapMode::Clamp;
    // Depth starts at 1, the same value Clear writes; without depth bits the plane stays empty,
    // and Clear then skips it.
    if (depthBits > 0)
        m_depth.assign(static_cast<size_t>(m_width) * m_height, 1.f);
}

RenderTexture* RenderTexture::Create(int width, int height, int depthBits)
{
    auto* t = new RenderTexture(width, height, depthBits);
    render_detail::TrackAsset(t);
    return t;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits)
{
    auto& pool = State().pool;
    // Entries that no longer resolve go first, because the loop below dereferences each one.
    std::erase_if(pool, [](const Ref<RenderTexture>& r) { return !r; });
    // Sizes are compared after raising the request to at least 1, so 0 by 256 looks for 1 by 256.
    // Only the presence of depth counts: requests for 16 and 24 bits can share a texture.
    for (auto& r : pool)
        if (!r->m_inUse && r->Width() == std::max(1, width) && r->Height() == std::max(1, height) &&
            r->HasDepth() == (depthBits > 0))
        {
            r->m_inUse = true;
            return r.Get();
        }
    RenderTexture* t = Create(width, height, depthBits);
    t->m_temporary = true;
    t->m_inUse = true;
    t->SetName("Temporary");
    pool.emplace_back(t);
    return t;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture)
{
    // Textures made directly by Create lack the temporary flag and are left alone.
    if (engine::IsAlive(texture) && texture->m_temporary)
        texture->m_inUse = false;
}

RenderTexture* RenderTexture::Active()
{
    return State().active.Get();
}
void RenderTexture::SetActive(RenderTexture* texture)
{
    State().active = texture;
}

void RenderTexture::Resize(int width, int height)
{
    // The colour storage comes first because the depth size is taken from the updated m_width and
    // m_height.
    Allocate(width, height, TextureFormat::RGBA8);
    if (m_depthBits > 0)
        m_depth.assign(static_cast<size_t>(m_width) * m_height, 1.f);
}

void RenderTexture::Clear(bool clearDepth, bool clearColor, const Color& color)
{
    const Color32 c(color);
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    // Copying the bytes keeps r, g, b, a order in memory on any byte order, so whole pixels can be
    // filled as one integer.
    uint32_t packed;
    std::memcpy(&packed, bytes, 4);
    const size_t pixels = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    if ((!clearDepth || m_depth.empty()) && !clearColor)
        return;
    // A frame-sized clear is a few megabytes of stores: bands of rows on the drawing threads.
    constexpr size_t Band = 64 * 1024;
    // Rounds up so a partial band is covered: 1920 by 1080 is 2073600 pixels, giving 32 bands, the
    // last with 41984 pixels. Bands never overlap, so the threads need no locking.
    const int bands = static_cast<int>((pixels + Band - 1) / Band);
    render_detail::ParallelFor(bands,
                               [&](int b)
                               {
                                   const size_t from = static_cast<size_t>(b) * Band;
                                   const size_t to = std::min(pixels, from + Band);
                                   if (clearDepth && !m_depth.empty())
                                       std::fill(m_depth.begin() + static_cast<std::ptrdiff_t>(from),
                                                 m_depth.begin() + static_cast<std::ptrdiff_t>(to), 1.f);
                                   if (clearColor)
                                       std::fill(reinterpret_cast<uint32_t*>(m_texels.data()) + from,
                                                 reinterpret_cast<uint32_t*>(m_texels.data()) + to, packed);
                               });
}

Color32 RenderTexture::GetTexel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    const uint8_t* p = m_texels.data() + (static_cast<size_t>(y) * m_width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace engine
