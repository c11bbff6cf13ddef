#include "Rasterizer.h"

#include "TilePool.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render_detail
{
namespace
{
constexpr int TileSize = 64;

std::unique_ptr<TilePool>& Pool()
{
    static std::unique_ptr<TilePool> pool;
    return pool;
}
int& RequestedThreads()
{
    static int n = 0;
    return n;
}
TilePool& GetPool()
{
    auto& pool = Pool();
    if (!pool)
    {
        int n = RequestedThreads();
        if (n <= 0)
            n = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        pool = std::make_unique<TilePool>(n);
    }
    return *pool;
}

float Factor(BlendFactor f, const Color& src, const Color& dst, int channel)
{
    switch (f)
    {
    case BlendFactor::Zero:
        return 0.f;
    case BlendFactor::One:
        return 1.f;
    case BlendFactor::DstColor:
        return dst[channel];
    case BlendFactor::SrcColor:
        return src[channel];
    case BlendFactor::OneMinusDstColor:
        return 1.f - dst[channel];
    case BlendFactor::SrcAlpha:
        return src.a;
    case BlendFactor::OneMinusSrcColor:
        return 1.f - src[channel];
    case BlendFactor::DstAlpha:
        return dst.a;
    case BlendFactor::OneMinusDstAlpha:
        return 1.f - dst.a;
    case BlendFactor::SrcAlphaSaturate:
        return channel == 3 ? 1.f : std::min(src.a, 1.f - dst.a);
    case BlendFactor::OneMinusSrcAlpha:
        return 1.f - src.a;
    }
    return 1.f;
}

#if !defined(__SSE2__)
inline uint8_t ToByte(float v)
{
    // NaN compares false and lands on 0.
    if (!(v > 0.f))
        return 0;
    if (v >= 1.f)
        return 255;
    return static_cast<uint8_t>(v * 255.f + 0.5f);
}
#endif

// The four channels to bytes, without a branch per channel: NaN and values below zero give 0, values
// of one and above 255 (255.5 truncates), the rest round to nearest, exactly as the scalar path.
inline void StoreBytes(const Color& c, uint8_t* p)
{
#if defined(__SSE2__)
    // maxps answers its second operand when the first is NaN, so NaN lands on 0.
    const __m128 clamped =
        _mm_min_ps(_mm_max_ps(_mm_setr_ps(c.r, c.g, c.b, c.a), _mm_setzero_ps()), _mm_set1_ps(1.f));
    const __m128i ints =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f)));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(ints, ints), _mm_setzero_si128());
    const auto packed = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
    std::memcpy(p, &packed, 4);
#else
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
#endif
}

// Interpolates a clip-space vertex between a and b at t.
void Lerp(const auto& a, const auto& b, float t, int n, auto& out)
{
    out.clip = a.clip + (b.clip - a.clip) * t;
    for (int i = 0; i < n; ++i)
        out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
}
} // namespace

void ParallelFor(int count, const std::function<void(int)>& fn)
{
    GetPool().Run(count, fn);
}

void SetDrawThreads(int count)
{
    RequestedThreads() = count;
    Pool().reset();
}

int DrawThreads()
{
    return GetPool().Threads();
}

GeometryView GeometryView::Of(const Mesh& mesh, int subMesh)
{
    GeometryView g;
    const int n = mesh.VertexCount();
    g.vertexCount = n;
    g.positions = mesh.Vertices().data();
    if (static_cast<int>(mesh.Normals().size()) == n)
        g.normals = mesh.Normals().data();
    if (static_cast<int>(mesh.Colors().size()) == n)
        g.colors = mesh.Colors().data();
    for (int c = 0; c < 4; ++c)
        if (static_cast<int>(mesh.UvChannel(c).size()) == n)
            g.uvs[c] = mesh.UvChannel(c).data();
    const auto& tris = mesh.Triangles(subMesh);
    g.indices = tris.data();
    g.indexCount = static_cast<int>(tris.size());
    return g;
}

Rasterizer::Rasterizer(RenderTexture& target)
    : m_target(target), m_width(target.Width()), m_height(target.Height()),
      m_tilesX((m_width + TileSize - 1) / TileSize), m_tilesY((m_height + TileSize - 1) / TileSize),
      m_bins(static_cast<size_t>(m_tilesX) * m_tilesY)
{
}

void Rasterizer::Draw(const GeometryView& g, const Shader& shader, std::unique_ptr<ShaderProgram> program,
                      const RenderState& state, const PixelRect* clip)
{
    if (!program || g.vertexCount <= 0 || g.indexCount < 3 || !g.positions)
        return;
    const int drawIndex = static_cast<int>(m_draws.size());
    DrawRecord& d = m_draws.emplace_back();
    d.program = std::move(program);
    d.state = state;
    d.varyings = shader.varyingCount;
    d.clip = {0, 0, m_width, m_height};
    if (clip)
        d.clip = {std::max(0, clip->x0), std::max(0, clip->y0), std::min(m_width, clip->x1),
                  std::min(m_height, clip->y1)};
    if (d.clip.x0 >= d.clip.x1 || d.clip.y0 >= d.clip.y1)
        return;

    // Vertex stage, in parallel chunks; each vertex is independent.
    std::vector<ClipVertex> verts(static_cast<size_t>(g.vertexCount));
    const ShaderProgram& prog = *d.program;
    constexpr int Chunk = 1024;
    const int chunks = (g.vertexCount + Chunk - 1) / Chunk;
    auto runChunk = [&](int c)
    {
        VertexInput in;
        VertexOutput out;
        const int end = std::min(g.vertexCount, (c + 1) * Chunk);
        for (int i = c * Chunk; i < end; ++i)
        {
            in.position = g.positions[i];
            in.normal = g.normals ? g.normals[i] : Vector3();
            in.color = g.colors ? g.colors[i] : Color::White();
            for (int u = 0; u < 4; ++u)
                in.uv[u] = g.uvs[u] ? g.uvs[u][i] : Vector4();
            in.index = i;
            out.clip = Vector4();
            prog.Vertex(in, out);
            verts[i].clip = out.clip;
            std::memcpy(verts[i].v, out.varyings, sizeof(float) * d.varyings);
        }
    };
    if (chunks > 1)
        ParallelFor(chunks, runChunk);
    else
        runChunk(0);

    const int nv = d.varyings;
    for (int t = 0; t + 2 < g.indexCount; t += 3)
    {
        const int i0 = g.indices[t], i1 = g.indices[t + 1], i2 = g.indices[t + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= g.vertexCount || i1 >= g.vertexCount || i2 >= g.vertexCount)
            continue;
        ClipVertex poly[8];
        poly[0] = verts[i0];
        poly[1] = verts[i1];
        poly[2] = verts[i2];
        int count = 3;
        // Trivial reject against each side of the view volume.
        bool out = false;
        for (int axis = 0; axis < 3 && !out; ++axis)
            for (float sign : {-1.f, 1.f})
            {
                int outside = 0;
                for (int k = 0; k < 3; ++k)
                    outside += sign * poly[k].clip[axis] > poly[k].clip.w;
                if (outside == 3)
                {
                    out = true;
                    break;
                }
            }
        if (out)
            continue;
        // Clip to near (z >= -w) and far (z <= w); x and y are left to the pixel bounds.
        for (float sign : {-1.f, 1.f})
        {
            bool needs = false;
            for (int k = 0; k < count; ++k)
                needs |= sign * poly[k].clip.z > poly[k].clip.w;
            if (!needs)
                continue;
            ClipVertex next[8];
            int n = 0;
            for (int k = 0; k < count; ++k)
            {
                const ClipVertex& a = poly[k];
                const ClipVertex& b = poly[(k + 1) % count];
                const float da = a.clip.w - sign * a.clip.z; // >= 0 inside
                const float db = b.clip.w - sign * b.clip.z;
                if (da >= 0)
                    next[n++] = a;
                if ((da >= 0) != (db >= 0) && n < 8)
                    Lerp(a, b, da / (da - db), nv, next[n++]);
            }
            count = n;
            std::memcpy(poly, next, sizeof(ClipVertex) * static_cast<size_t>(n));
            if (count < 3)
                break;
        }
        for (int k = 1; k + 1 < count; ++k)
        {
            const ClipVertex tri[3] = {poly[0], poly[k], poly[k + 1]};
            AddTriangle(drawIndex, tri, nv);
        }
    }
}

void Rasterizer::AddTriangle(int drawIndex, const ClipVertex* v, int nv)
{
    const DrawRecord& d = m_draws[drawIndex];
    float sx[3], sy[3];
    Triangle t;
    for (int k = 0; k < 3; ++k)
    {
        const float w = v[k].clip.w;
        if (!(w > 0.f))
            return;
        const float iw = 1.f / w;
        sx[k] = (v[k].clip.x * iw * 0.5f + 0.5f) * static_cast<float>(m_width);
        sy[k] = (v[k].clip.y * iw * 0.5f + 0.5f) * static_cast<float>(m_height);
        t.z[k] = v[k].clip.z * iw * 0.5f + 0.5f;
        t.iw[k] = iw;
        if (!std::isfinite(sx[k]) || !std::isfinite(sy[k]))
            return;
    }
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sy[1] - sy[0]) * (sx[2] - sx[0]);
    if (area == 0.f || !std::isfinite(area))
        return;
    // Clockwise on screen (y up) is the front face.
    t.front = area < 0.f;
    if (d.state.cull == CullMode::Back && !t.front)
        return;
    if (d.state.cull == CullMode::Front && t.front)
        return;
    const float s = area > 0.f ? 1.f : -1.f;
    for (int e = 0; e < 3; ++e)
    {
        // Edge opposite vertex e, from P to Q; coefficients taken from the lexicographically smaller
        // end so a shared edge gets exactly negated values in its two triangles (no gaps, no overlap).
        const int p = (e + 1) % 3, q = (e + 2) % 3;
        const float A = sy[p] - sy[q];
        const float B = sx[q] - sx[p];
        const bool pFirst = sx[p] < sx[q] || (sx[p] == sx[q] && sy[p] < sy[q]);
        const int base = pFirst ? p : q;
        const float C = -(A * sx[base] + B * sy[base]);
        t.a[e] = s * A;
        t.b[e] = s * B;
        t.c[e] = s * C;
        t.topLeft[e] = t.a[e] > 0.f || (t.a[e] == 0.f && t.b[e] > 0.f);
    }
    t.invArea = 1.f / std::fabs(area);
    t.draw = drawIndex;
    const float minX = std::min({sx[0], sx[1], sx[2]}), maxX = std::max({sx[0], sx[1], sx[2]});
    const float minY = std::min({sy[0], sy[1], sy[2]}), maxY = std::max({sy[0], sy[1], sy[2]});
    t.x0 = std::max(d.clip.x0, static_cast<int>(std::floor(std::max(minX, -1.f))));
    t.y0 = std::max(d.clip.y0, static_cast<int>(std::floor(std::max(minY, -1.f))));
    t.x1 = std::min(d.clip.x1,
                    static_cast<int>(std::ceil(std::min(maxX, static_cast<float>(m_width) + 1.f))) + 1);
    t.y1 = std::min(d.clip.y1,
                    static_cast<int>(std::ceil(std::min(maxY, static_cast<float>(m_height) + 1.f))) + 1);
    if (t.x0 >= t.x1 || t.y0 >= t.y1)
        return;
    t.varOffset = static_cast<int>(m_varyings.size());
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < nv; ++i)
            m_varyings.push_back(v[k].v[i] * t.iw[k]);
    const uint32_t index = static_cast<uint32_t>(m_triangles.size());
    m_triangles.push_back(t);
    for (int ty = t.y0 / TileSize; ty <= (t.y1 - 1) / TileSize; ++ty)
        for (int tx = t.x0 / TileSize; tx <= (t.x1 - 1) / TileSize; ++tx)
            m_bins[static_cast<size_t>(ty) * m_tilesX + tx].push_back(index);
}

void Rasterizer::RasteriseTile(int tile)
{
    const auto& bin = m_bins[tile];
    if (bin.empty())
        return;
    const int tx0 = (tile % m_tilesX) * TileSize, ty0 = (tile / m_tilesX) * TileSize;
    const int tx1 = std::min(m_width, tx0 + TileSize), ty1 = std::min(m_height, ty0 + TileSize);
    uint8_t* color = m_target.RawData();
    float* depth = m_target.HasDepth() ? m_target.DepthData() : nullptr;
    float vary[MaxVaryings];
    PixelInput pin;
    pin.varyings = vary;
    for (uint32_t index : bin)
    {
        const Triangle& t = m_triangles[index];
        const DrawRecord& d = m_draws[t.draw];
        const RenderState& st = d.state;
        const ShaderProgram& prog = *d.program;
        const int nv = d.varyings;
        const float* v0 = m_varyings.data() + t.varOffset;
        const float* v1 = v0 + nv;
        const float* v2 = v1 + nv;
        const int x0 = std::max(tx0, t.x0), x1 = std::min(tx1, t.x1);
        const int y0 = std::max(ty0, t.y0), y1 = std::min(ty1, t.y1);
        pin.frontFacing = t.front;
        for (int y = y0; y < y1; ++y)
        {
            const float py = static_cast<float>(y) + 0.5f;
            const float r0 = t.b[0] * py + t.c[0];
            const float r1 = t.b[1] * py + t.c[1];
            const float r2 = t.b[2] * py + t.c[2];
            for (int x = x0; x < x1; ++x)
            {
                const float px = static_cast<float>(x) + 0.5f;
                const float e0 = t.a[0] * px + r0;
                const float e1 = t.a[1] * px + r1;
                const float e2 = t.a[2] * px + r2;
                if (e0 < 0.f || e1 < 0.f || e2 < 0.f)
                    continue;
                if ((e0 == 0.f && !t.topLeft[0]) || (e1 == 0.f && !t.topLeft[1]) ||
                    (e2 == 0.f && !t.topLeft[2]))
                    continue;
                const float l0 = e0 * t.invArea, l1 = e1 * t.invArea, l2 = e2 * t.invArea;
                const size_t pixel = static_cast<size_t>(y) * m_width + x;
                const float z = l0 * t.z[0] + l1 * t.z[1] + l2 * t.z[2];
                if (depth && st.depthTest && z > depth[pixel])
                    continue;
                const float iw = l0 * t.iw[0] + l1 * t.iw[1] + l2 * t.iw[2];
                const float w = 1.f / iw;
                for (int i = 0; i < nv; ++i)
                    vary[i] = (l0 * v0[i] + l1 * v1[i] + l2 * v2[i]) * w;
                pin.position = {px, py};
                Color out;
                if (!prog.Pixel(pin, out))
                    continue;
                uint8_t* p = color + pixel * 4;
                if (st.blend && st.srcFactor == BlendFactor::SrcAlpha &&
                    st.dstFactor == BlendFactor::OneMinusSrcAlpha)
                {
                    // The common transparent case, without the general factor table.
                    constexpr float Inv = 1.f / 255.f;
                    const float sa = out.a, da = 1.f - out.a;
                    out = Color(out.r * sa + p[0] * Inv * da, out.g * sa + p[1] * Inv * da,
                                out.b * sa + p[2] * Inv * da, out.a * sa + p[3] * Inv * da);
                }
                else if (st.blend)
                {
                    constexpr float Inv = 1.f / 255.f;
                    const Color dst(p[0] * Inv, p[1] * Inv, p[2] * Inv, p[3] * Inv);
                    Color res;
                    for (int c = 0; c < 4; ++c)
                        res[c] = out[c] * Factor(st.srcFactor, out, dst, c) +
                                 dst[c] * Factor(st.dstFactor, out, dst, c);
                    out = res;
                }
                StoreBytes(out, p);
                if (depth && st.depthWrite)
                    depth[pixel] = z;
            }
        }
    }
}

void Rasterizer::Flush()
{
    if (!m_triangles.empty())
        ParallelFor(static_cast<int>(m_bins.size()), [this](int tile) { RasteriseTile(tile); });
    m_draws.clear();
    m_triangles.clear();
    m_varyings.clear();
    for (auto& b : m_bins)
        b.clear();
}

} // namespace engine::render_detail
