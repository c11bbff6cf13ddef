#include "engine/render/RenderTexture.h"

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
    std::erase_if(pool, [](const Ref<RenderTexture>& r) { return !r; });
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
    Allocate(width, height, TextureFormat::RGBA8);
    if (m_depthBits > 0)
        m_depth.assign(static_cast<size_t>(m_width) * m_height, 1.f);
}

void RenderTexture::Clear(bool clearDepth, bool clearColor, const Color& color)
{
    if (clearDepth)
        std::fill(m_depth.begin(), m_depth.end(), 1.f);
    if (clearColor)
    {
        const Color32 c(color);
        const uint32_t packed =
            uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
        uint32_t* p = reinterpret_cast<uint32_t*>(m_texels.data());
        // Byte order of the packed value must match r, g, b, a in memory.
        uint8_t probe[4];
        std::memcpy(probe, &packed, 4);
        if (probe[0] == c.r)
            std::fill(p, p + static_cast<size_t>(m_width) * m_height, packed);
        else
            for (size_t i = 0; i < m_texels.size(); i += 4)
                m_texels[i] = c.r, m_texels[i + 1] = c.g, m_texels[i + 2] = c.b, m_texels[i + 3] = c.a;
    }
}

Color32 RenderTexture::GetTexel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    const uint8_t* p = m_texels.data() + (static_cast<size_t>(y) * m_width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace engine
