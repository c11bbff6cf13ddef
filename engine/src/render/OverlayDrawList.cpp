/*
 * Collects screen-space quads and meshes for one frame as an ordered list of draws. Begin resets
 * the list and the clip; after it, AddQuad merges neighbouring quads that share their state, and
 * AddMesh adds a draw of its own.
 */
#include "engine/render/OverlayDrawList.h"

#include "engine/render/Mesh.h"

namespace engine
{

void OverlayDrawList::Begin(int width, int height, bool drawn)
{
    m_drawn = drawn;
    m_draws.clear();
    m_clip.reset();
    m_width = width;
    m_height = height;
}

void OverlayDrawList::AddQuad(const Rect& rect, Texture* texture, const Color& color, const Rect& uv,
                              Material* material)
{
    const bool sameClip = !m_draws.empty() && m_draws.back().clip.has_value() == m_clip.has_value() &&
                          (!m_clip || *m_draws.back().clip == *m_clip);
    // Only the last draw is considered for merging, since joining an earlier one would change what
    // is painted over what. A mesh draw in between, or a change of texture, material or clip,
    // starts a new batch.
    if (m_draws.empty() || m_draws.back().mesh || m_draws.back().texture != texture ||
        m_draws.back().material != material || !sameClip)
    {
        Draw& d = m_draws.emplace_back();
        d.texture = texture;
        d.material = material;
        d.clip = m_clip;
        d.block.SetTexture("_MainTex", texture);
    }
    Draw& d = m_draws.back();
    // Offsets the indices into the merged batch: the second quad has base 4 and adds 4 5 6 and 4 6
    // 7.
    const int base = static_cast<int>(d.positions.size());
    d.positions.insert(d.positions.end(), {{rect.XMin(), rect.YMin(), 0.f},
                                           {rect.XMin(), rect.YMax(), 0.f},
                                           {rect.XMax(), rect.YMax(), 0.f},
                                           {rect.XMax(), rect.YMin(), 0.f}});
    d.colors.insert(d.colors.end(), {color, color, color, color});
    d.uvs.insert(d.uvs.end(), {{uv.XMin(), uv.YMin(), 0.f, 0.f},
                               {uv.XMin(), uv.YMax(), 0.f, 0.f},
                               {uv.XMax(), uv.YMax(), 0.f, 0.f},
                               {uv.XMax(), uv.YMin(), 0.f, 0.f}});
    d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void OverlayDrawList::AddMesh(const Mesh& mesh, const Matrix4x4& toScreen, Material* material,
                              const MaterialPropertyBlock* block)
{
    Draw& d = m_draws.emplace_back();
    // Stored by address, so the mesh must outlive the list's use of it.
    d.mesh = &mesh;
    d.toScreen = toScreen;
    d.material = material;
    d.clip = m_clip;
    if (block)
        d.block = *block;
}

} // namespace engine
