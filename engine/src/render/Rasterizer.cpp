#include "Rasterizer.h"

#include "TilePool.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render_detail
{
namespace
{
constexpr int TileSize = 64;
// More threads than this gain little on a frame of a few hundred tiles.
constexpr int MaxThreads = 16;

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
            n = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MaxThreads);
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

#if defined(__SSE2__)
// StoreBytes for a colour already in a register.
inline void StoreVector(__m128 c, uint8_t* p)
{
    const __m128 clamped = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(1.f));
    const __m128i ints =
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f)));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(ints, ints), _mm_setzero_si128());
    const auto packed = static_cast<uint32_t>(_mm_cvtsi128_si32(bytes));
    std::memcpy(p, &packed, 4);
}

// The four bytes of a pixel as floats 0..255.
inline __m128 LoadBytes(const uint8_t* p)
{
    uint32_t packed;
    std::memcpy(&packed, p, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(packed));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}
#endif

// How a draw combines its colour with the target: replaced, the common transparent blend, or the
// general factor table.
constexpr int BlendNone = 0, BlendAlpha = 1, BlendGeneral = 2;

// Varyings are kept in groups of four so a pixel's values interpolate four at a time.
constexpr int PaddedVaryings(int n)
{
    return (n + 3) & ~3;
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
      m_tilesX((m_width + TileSize - 1) / TileSize), m_tilesY((m_height + TileSize - 1) / TileSize)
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
    d.stride = PaddedVaryings(d.varyings);
    d.routine = ChooseRoutine(state, m_target.HasDepth());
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

    // Clipping, set-up and binning: a large draw in parallel batches of triangles, each in order.
    const int triangles = g.indexCount / 3;
    constexpr int BatchTriangles = 1024;
    if (triangles >= 2 * BatchTriangles && DrawThreads() > 1)
    {
        const int batches = (triangles + BatchTriangles - 1) / BatchTriangles;
        const size_t firstBatch = m_batches.size();
        m_batches.resize(firstBatch + static_cast<size_t>(batches));
        ParallelFor(batches,
                    [&](int b)
                    {
                        Batch& batch = m_batches[firstBatch + static_cast<size_t>(b)];
                        SetUp(batch, drawIndex, verts.data(), g, b * BatchTriangles,
                              std::min(triangles, (b + 1) * BatchTriangles));
                        Bin(batch);
                    });
        return;
    }
    if (m_batches.empty() || m_batches.back().binned)
        m_batches.emplace_back();
    SetUp(m_batches.back(), drawIndex, verts.data(), g, 0, triangles);
}

void Rasterizer::SetUp(Batch& batch, int drawIndex, const ClipVertex* verts, const GeometryView& g, int first,
                       int last)
{
    const int nv = m_draws[drawIndex].varyings;
    for (int t = first * 3; t < last * 3; t += 3)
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
            AddTriangle(batch, drawIndex, tri, nv);
        }
    }
}

void Rasterizer::AddTriangle(Batch& batch, int drawIndex, const ClipVertex* v, int nv)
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
    t.affine = t.iw[0] == t.iw[1] && t.iw[1] == t.iw[2];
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
    t.varOffset = static_cast<int>(batch.varyings.size());
    batch.varyings.resize(batch.varyings.size() + static_cast<size_t>(d.stride) * 3, 0.f);
    float* out = batch.varyings.data() + t.varOffset;
    for (int k = 0; k < 3; ++k, out += d.stride)
        for (int i = 0; i < nv; ++i)
            out[i] = t.affine ? v[k].v[i] : v[k].v[i] * t.iw[k];
    batch.triangles.push_back(t);
}

void Rasterizer::Bin(Batch& batch) const
{
    // Counted first, then filled: one block of entries per batch instead of a list per tile.
    const size_t tiles = static_cast<size_t>(m_tilesX) * static_cast<size_t>(m_tilesY);
    batch.binned = true;
    batch.tileStart.assign(tiles + 1, 0);
    uint32_t* start = batch.tileStart.data();
    for (const Triangle& t : batch.triangles)
        for (int ty = t.y0 / TileSize; ty <= (t.y1 - 1) / TileSize; ++ty)
            for (int tx = t.x0 / TileSize; tx <= (t.x1 - 1) / TileSize; ++tx)
                ++start[static_cast<size_t>(ty) * m_tilesX + tx + 1];
    for (size_t i = 0; i < tiles; ++i)
        start[i + 1] += start[i];
    batch.tileEntries.resize(start[tiles]);
    std::vector<uint32_t> fill(start, start + tiles);
    const auto count = static_cast<uint32_t>(batch.triangles.size());
    for (uint32_t index = 0; index < count; ++index)
    {
        const Triangle& t = batch.triangles[index];
        for (int ty = t.y0 / TileSize; ty <= (t.y1 - 1) / TileSize; ++ty)
            for (int tx = t.x0 / TileSize; tx <= (t.x1 - 1) / TileSize; ++tx)
                batch.tileEntries[fill[static_cast<size_t>(ty) * m_tilesX + tx]++] = index;
    }
}

// Per-tile working memory: the covered pixels of one row and their values.
struct Rasterizer::TileScratch
{
    int x[TileSize];
    float l0[TileSize], l1[TileSize], l2[TileSize], z[TileSize], w[TileSize];
    alignas(16) float varyings[TileSize * MaxVaryings];
    Color colors[TileSize];
    bool keep[TileSize];
};

namespace
{
// Finds the pixels of row [x0, x1) inside the triangle (and in front of the depth row when tested):
// their columns, barycentric weights and depths in s, in order. The edge values are those of the
// pixel-by-pixel rule (a * (x + 0.5) + row term), four pixels at a time.
template <bool DepthTest, class Tri, class Scratch>
[[gnu::always_inline]] inline int CoverRow(const Tri& t, float r0, float r1, float r2, int x0, int x1,
                                           const float* depthRow, Scratch& s)
{
    int n = 0;
#if defined(__SSE2__)
    // Columns on the outer side of an edge cannot be covered: the row is trimmed to where all three
    // edges may hold it, a pixel to spare for rounding. The columns still tested get the same edge
    // values, so coverage is unchanged.
    const float rows[3] = {r0, r1, r2};
    for (int e = 0; e < 3; ++e)
    {
        const float a = t.a[e];
        if (a == 0.f)
        {
            if (rows[e] < 0.f)
                return 0;
            continue;
        }
        // The edge is crossed at `cross`; every column dropped lies at least a pixel past it.
        const float cross = -rows[e] / a - 0.5f;
        if (a > 0.f && cross > static_cast<float>(x0 + 1))
            x0 = std::min(x1, static_cast<int>(std::floor(std::min(cross, static_cast<float>(x1 + 1)))) - 1);
        else if (a < 0.f && cross < static_cast<float>(x1 - 2))
            x1 = std::max(x0, static_cast<int>(std::floor(std::max(cross, static_cast<float>(x0 - 2)))) + 2);
    }
    if (x0 >= x1)
        return 0;
    const __m128 zero = _mm_setzero_ps();
    const __m128 a0 = _mm_set1_ps(t.a[0]), a1 = _mm_set1_ps(t.a[1]), a2 = _mm_set1_ps(t.a[2]);
    const __m128 c0 = _mm_set1_ps(r0), c1 = _mm_set1_ps(r1), c2 = _mm_set1_ps(r2);
    const __m128 all = _mm_castsi128_ps(_mm_set1_epi32(-1));
    const __m128 tl0 = t.topLeft[0] ? all : zero, tl1 = t.topLeft[1] ? all : zero,
                 tl2 = t.topLeft[2] ? all : zero;
    const __m128 inv = _mm_set1_ps(t.invArea);
    const __m128 z0 = _mm_set1_ps(t.z[0]), z1 = _mm_set1_ps(t.z[1]), z2 = _mm_set1_ps(t.z[2]);
    const __m128 four = _mm_set1_ps(4.f);
    __m128 px = _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x0, x0 + 1, x0 + 2, x0 + 3)), _mm_set1_ps(0.5f));
    alignas(16) float l0[4], l1[4], l2[4], zs[4];
    for (int x = x0; x < x1; x += 4, px = _mm_add_ps(px, four))
    {
        const __m128 e0 = _mm_add_ps(_mm_mul_ps(a0, px), c0);
        const __m128 e1 = _mm_add_ps(_mm_mul_ps(a1, px), c1);
        const __m128 e2 = _mm_add_ps(_mm_mul_ps(a2, px), c2);
        // Inside: positive, or zero on a top or left edge.
        const __m128 in0 = _mm_or_ps(_mm_cmpgt_ps(e0, zero), _mm_and_ps(_mm_cmpeq_ps(e0, zero), tl0));
        const __m128 in1 = _mm_or_ps(_mm_cmpgt_ps(e1, zero), _mm_and_ps(_mm_cmpeq_ps(e1, zero), tl1));
        const __m128 in2 = _mm_or_ps(_mm_cmpgt_ps(e2, zero), _mm_and_ps(_mm_cmpeq_ps(e2, zero), tl2));
        const int lanes = x1 - x >= 4 ? 15 : (1 << (x1 - x)) - 1;
        int mask = _mm_movemask_ps(_mm_and_ps(_mm_and_ps(in0, in1), in2)) & lanes;
        if (!mask)
            continue;
        const __m128 w0 = _mm_mul_ps(e0, inv), w1 = _mm_mul_ps(e1, inv), w2 = _mm_mul_ps(e2, inv);
        const __m128 z = _mm_add_ps(_mm_add_ps(_mm_mul_ps(w0, z0), _mm_mul_ps(w1, z1)), _mm_mul_ps(w2, z2));
        if constexpr (DepthTest)
        {
            // Loaded lane by lane: the depths were just stored one pixel at a time by the triangle
            // beside this one, and a 16-byte load over such stores waits for them to retire.
            // Lanes past the row's end repeat its last depth; the mask has already dropped them.
            const int last = std::min(3, x1 - x - 1);
            const __m128 d = _mm_setr_ps(depthRow[x], depthRow[x + std::min(1, last)],
                                         depthRow[x + std::min(2, last)], depthRow[x + last]);
            // Not farther passes; a NaN depth passes as it always did.
            mask &= _mm_movemask_ps(_mm_cmpngt_ps(z, d));
            if (!mask)
                continue;
        }
        if (mask == 15)
        {
            // A whole block of four: stored as it stands (n + 4 stays within the tile's row).
            _mm_storeu_si128(reinterpret_cast<__m128i*>(s.x + n), _mm_setr_epi32(x, x + 1, x + 2, x + 3));
            _mm_storeu_ps(s.l0 + n, w0);
            _mm_storeu_ps(s.l1 + n, w1);
            _mm_storeu_ps(s.l2 + n, w2);
            _mm_storeu_ps(s.z + n, z);
            n += 4;
            continue;
        }
        _mm_store_ps(l0, w0);
        _mm_store_ps(l1, w1);
        _mm_store_ps(l2, w2);
        _mm_store_ps(zs, z);
        for (int k = 0; k < 4; ++k)
            if (mask & (1 << k))
            {
                s.x[n] = x + k;
                s.l0[n] = l0[k];
                s.l1[n] = l1[k];
                s.l2[n] = l2[k];
                s.z[n] = zs[k];
                ++n;
            }
    }
#else
    for (int x = x0; x < x1; ++x)
    {
        const float px = static_cast<float>(x) + 0.5f;
        const float e0 = t.a[0] * px + r0;
        const float e1 = t.a[1] * px + r1;
        const float e2 = t.a[2] * px + r2;
        if (!(e0 > 0.f || (e0 == 0.f && t.topLeft[0])) || !(e1 > 0.f || (e1 == 0.f && t.topLeft[1])) ||
            !(e2 > 0.f || (e2 == 0.f && t.topLeft[2])))
            continue;
        const float l0 = e0 * t.invArea, l1 = e1 * t.invArea, l2 = e2 * t.invArea;
        const float z = l0 * t.z[0] + l1 * t.z[1] + l2 * t.z[2];
        if constexpr (DepthTest)
            if (z > depthRow[x])
                continue;
        s.x[n] = x;
        s.l0[n] = l0;
        s.l1[n] = l1;
        s.l2[n] = l2;
        s.z[n] = z;
        ++n;
    }
#endif
    return n;
}

// The perspective-correct values of the covered pixels: (l0 v0 + l1 v1 + l2 v2) / (l0 / w0 + ...),
// four varyings at a time. A triangle whose corners share one w (every triangle of an orthographic view,
// the interface, camera-facing quads) keeps its plain corner values and takes v0 + l1 (v1 - v0) +
// l2 (v2 - v0) instead: no divide, and a value the three corners share comes out exactly.
template <bool Affine, class Scratch>
[[gnu::always_inline]] inline void Interpolate(Scratch& s, int n, const float* v0, const float* v1,
                                               const float* v2, const float* iw, int stride)
{
    if constexpr (!Affine)
    {
#if defined(__SSE2__)
        // The pixels' 1 / w four at a time: the same sum and the same correctly rounded divide.
        const __m128 iw0 = _mm_set1_ps(iw[0]), iw1 = _mm_set1_ps(iw[1]), iw2 = _mm_set1_ps(iw[2]);
        int j = 0;
        for (; j + 4 <= n; j += 4)
        {
            const __m128 sum = _mm_add_ps(
                _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(s.l0 + j), iw0), _mm_mul_ps(_mm_loadu_ps(s.l1 + j), iw1)),
                _mm_mul_ps(_mm_loadu_ps(s.l2 + j), iw2));
            _mm_storeu_ps(s.w + j, _mm_div_ps(_mm_set1_ps(1.f), sum));
        }
        for (; j < n; ++j)
            s.w[j] = 1.f / (s.l0[j] * iw[0] + s.l1[j] * iw[1] + s.l2[j] * iw[2]);
#else
        for (int j = 0; j < n; ++j)
            s.w[j] = 1.f / (s.l0[j] * iw[0] + s.l1[j] * iw[1] + s.l2[j] * iw[2]);
#endif
    }
#if defined(__SSE2__)
    // The common strides (textured: 8, lit vertex colours: 4) keep the corner values in registers for
    // the whole span; the arithmetic per pixel is that of the loop below.
    if constexpr (Affine)
    {
        if (stride == 8)
        {
            const __m128 a0 = _mm_loadu_ps(v0), a1 = _mm_loadu_ps(v0 + 4);
            const __m128 d10 = _mm_sub_ps(_mm_loadu_ps(v1), a0), d11 = _mm_sub_ps(_mm_loadu_ps(v1 + 4), a1);
            const __m128 d20 = _mm_sub_ps(_mm_loadu_ps(v2), a0), d21 = _mm_sub_ps(_mm_loadu_ps(v2 + 4), a1);
            for (int j = 0; j < n; ++j)
            {
                const __m128 L1 = _mm_set1_ps(s.l1[j]), L2 = _mm_set1_ps(s.l2[j]);
                float* out = s.varyings + static_cast<ptrdiff_t>(j) * 8;
                _mm_store_ps(out, _mm_add_ps(_mm_add_ps(a0, _mm_mul_ps(L1, d10)), _mm_mul_ps(L2, d20)));
                _mm_store_ps(out + 4, _mm_add_ps(_mm_add_ps(a1, _mm_mul_ps(L1, d11)), _mm_mul_ps(L2, d21)));
            }
            return;
        }
    }
    else if (stride == 4)
    {
        const __m128 a = _mm_loadu_ps(v0), b = _mm_loadu_ps(v1), c = _mm_loadu_ps(v2);
        for (int j = 0; j < n; ++j)
        {
            const __m128 sum = _mm_add_ps(
                _mm_add_ps(_mm_mul_ps(_mm_set1_ps(s.l0[j]), a), _mm_mul_ps(_mm_set1_ps(s.l1[j]), b)),
                _mm_mul_ps(_mm_set1_ps(s.l2[j]), c));
            _mm_store_ps(s.varyings + static_cast<ptrdiff_t>(j) * 4, _mm_mul_ps(sum, _mm_set1_ps(s.w[j])));
        }
        return;
    }
#endif
    for (int j = 0; j < n; ++j)
    {
        const float l0 = s.l0[j], l1 = s.l1[j], l2 = s.l2[j];
        float* out = s.varyings + static_cast<ptrdiff_t>(j) * stride;
        if constexpr (Affine)
        {
#if defined(__SSE2__)
            const __m128 L1 = _mm_set1_ps(l1), L2 = _mm_set1_ps(l2);
            for (int i = 0; i < stride; i += 4)
            {
                const __m128 a = _mm_loadu_ps(v0 + i);
                _mm_store_ps(out + i,
                             _mm_add_ps(_mm_add_ps(a, _mm_mul_ps(L1, _mm_sub_ps(_mm_loadu_ps(v1 + i), a))),
                                        _mm_mul_ps(L2, _mm_sub_ps(_mm_loadu_ps(v2 + i), a))));
            }
#else
            for (int i = 0; i < stride; ++i)
                out[i] = v0[i] + l1 * (v1[i] - v0[i]) + l2 * (v2[i] - v0[i]);
#endif
            continue;
        }
        const float w = s.w[j];
#if defined(__SSE2__)
        const __m128 L0 = _mm_set1_ps(l0), L1 = _mm_set1_ps(l1), L2 = _mm_set1_ps(l2), W = _mm_set1_ps(w);
        for (int i = 0; i < stride; i += 4)
        {
            const __m128 sum = _mm_add_ps(
                _mm_add_ps(_mm_mul_ps(L0, _mm_loadu_ps(v0 + i)), _mm_mul_ps(L1, _mm_loadu_ps(v1 + i))),
                _mm_mul_ps(L2, _mm_loadu_ps(v2 + i)));
            _mm_store_ps(out + i, _mm_mul_ps(sum, W));
        }
#else
        for (int i = 0; i < stride; ++i)
            out[i] = (l0 * v0[i] + l1 * v1[i] + l2 * v2[i]) * w;
#endif
    }
}

// Combines a shaded colour with the pixel under it and stores it.
template <int Blend> inline void Combine(const Color& out, const RenderState& st, uint8_t* p)
{
    if constexpr (Blend == BlendNone)
        StoreBytes(out, p);
    else if constexpr (Blend == BlendAlpha)
    {
        // The common transparent case, without the general factor table. A fully transparent
        // finite colour leaves every byte as it is (each of the 256 values reads back as itself), so
        // the clear parts of sprites and glyphs cost no store.
        if (out.a == 0.f && std::isfinite(out.r) && std::isfinite(out.g) && std::isfinite(out.b))
            return;
        constexpr float Inv = 1.f / 255.f;
#if defined(__SSE2__)
        const __m128 src = _mm_setr_ps(out.r, out.g, out.b, out.a);
        const __m128 dst = _mm_mul_ps(LoadBytes(p), _mm_set1_ps(Inv));
        StoreVector(
            _mm_add_ps(_mm_mul_ps(src, _mm_set1_ps(out.a)), _mm_mul_ps(dst, _mm_set1_ps(1.f - out.a))), p);
#else
        const float sa = out.a, da = 1.f - out.a;
        StoreBytes(Color(out.r * sa + p[0] * Inv * da, out.g * sa + p[1] * Inv * da,
                         out.b * sa + p[2] * Inv * da, out.a * sa + p[3] * Inv * da),
                   p);
#endif
    }
    else
    {
        constexpr float Inv = 1.f / 255.f;
        const Color dst(p[0] * Inv, p[1] * Inv, p[2] * Inv, p[3] * Inv);
        Color res;
        for (int c = 0; c < 4; ++c)
            res[c] = out[c] * Factor(st.srcFactor, out, dst, c) + dst[c] * Factor(st.dstFactor, out, dst, c);
        StoreBytes(res, p);
    }
}

#if defined(__SSE2__)
// Combine for four neighbouring pixels, by the same operations in the same order (so the same bytes),
// with one load and one store of the four. A transparent colour needs no test here: blending it gives
// back every byte as it was, which is why the one-pixel path may skip it.
template <int Blend> inline void CombineFour(const Color* out, uint8_t* p)
{
    static_assert(sizeof(Color) == 4 * sizeof(float));
    __m128 res[4];
    for (int k = 0; k < 4; ++k)
        res[k] = _mm_loadu_ps(&out[k].r);
    if constexpr (Blend == BlendAlpha)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i lo = _mm_unpacklo_epi8(bytes, zero), hi = _mm_unpackhi_epi8(bytes, zero);
        const __m128i wide[4] = {_mm_unpacklo_epi16(lo, zero), _mm_unpackhi_epi16(lo, zero),
                                 _mm_unpacklo_epi16(hi, zero), _mm_unpackhi_epi16(hi, zero)};
        constexpr float Inv = 1.f / 255.f;
        for (int k = 0; k < 4; ++k)
        {
            const __m128 dst = _mm_mul_ps(_mm_cvtepi32_ps(wide[k]), _mm_set1_ps(Inv));
            res[k] = _mm_add_ps(_mm_mul_ps(res[k], _mm_set1_ps(out[k].a)),
                                _mm_mul_ps(dst, _mm_set1_ps(1.f - out[k].a)));
        }
    }
    __m128i ints[4];
    for (int k = 0; k < 4; ++k)
    {
        const __m128 clamped = _mm_min_ps(_mm_max_ps(res[k], _mm_setzero_ps()), _mm_set1_ps(1.f));
        ints[k] = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f)));
    }
    const __m128i packed =
        _mm_packus_epi16(_mm_packs_epi32(ints[0], ints[1]), _mm_packs_epi32(ints[2], ints[3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), packed);
}
#endif
} // namespace

template <int Blend, bool DepthTest, bool DepthWrite>
void Rasterizer::DrawSpans(const Triangle& t, const float* varyings, const DrawRecord& d,
                           const PixelRect& box, TileScratch& s) const
{
    uint8_t* color = m_target.RawData();
    float* depth = DepthTest || DepthWrite ? m_target.DepthData() : nullptr;
    const int stride = d.stride;
    const float* v0 = varyings + t.varOffset;
    const float* v1 = v0 + stride;
    const float* v2 = v1 + stride;
    PixelSpan span;
    span.varyings = s.varyings;
    span.stride = stride;
    span.x = s.x;
    span.frontFacing = t.front;
    for (int y = box.y0; y < box.y1; ++y)
    {
        const float py = static_cast<float>(y) + 0.5f;
        const float r0 = t.b[0] * py + t.c[0];
        const float r1 = t.b[1] * py + t.c[1];
        const float r2 = t.b[2] * py + t.c[2];
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(m_width);
        const int n = CoverRow<DepthTest>(t, r0, r1, r2, box.x0, box.x1, depth ? depth + row : nullptr, s);
        if (n == 0)
            continue;
        if (t.affine)
            Interpolate<true>(s, n, v0, v1, v2, t.iw, stride);
        else
            Interpolate<false>(s, n, v0, v1, v2, t.iw, stride);
        span.y = y;
        span.count = n;
        d.program->ShadeSpan(span, s.colors, s.keep);
        int j = 0;
#if defined(__SSE2__)
        if constexpr (Blend != BlendGeneral)
            for (; j + 4 <= n; j += 4)
            {
                // Four kept neighbours: read and written as one 16-byte block.
                if (!(s.keep[j] && s.keep[j + 1] && s.keep[j + 2] && s.keep[j + 3]) ||
                    s.x[j + 3] != s.x[j] + 3)
                    break;
                const size_t pixel = row + static_cast<size_t>(s.x[j]);
                CombineFour<Blend>(s.colors + j, color + pixel * 4);
                if constexpr (DepthWrite)
                    std::memcpy(depth + pixel, s.z + j, sizeof(float) * 4);
            }
#endif
        for (; j < n; ++j)
        {
            if (!s.keep[j])
                continue;
            const size_t pixel = row + static_cast<size_t>(s.x[j]);
            Combine<Blend>(s.colors[j], d.state, color + pixel * 4);
            if constexpr (DepthWrite)
                depth[pixel] = s.z[j];
        }
    }
}

Rasterizer::SpanRoutine Rasterizer::ChooseRoutine(const RenderState& st, bool hasDepth)
{
    const int blend = !st.blend ? BlendNone
                      : st.srcFactor == BlendFactor::SrcAlpha && st.dstFactor == BlendFactor::OneMinusSrcAlpha
                          ? BlendAlpha
                          : BlendGeneral;
    const bool test = hasDepth && st.depthTest, write = hasDepth && st.depthWrite;
    using R = Rasterizer;
    static constexpr SpanRoutine table[3][2][2] = {
        {{&R::DrawSpans<BlendNone, false, false>, &R::DrawSpans<BlendNone, false, true>},
         {&R::DrawSpans<BlendNone, true, false>, &R::DrawSpans<BlendNone, true, true>}},
        {{&R::DrawSpans<BlendAlpha, false, false>, &R::DrawSpans<BlendAlpha, false, true>},
         {&R::DrawSpans<BlendAlpha, true, false>, &R::DrawSpans<BlendAlpha, true, true>}},
        {{&R::DrawSpans<BlendGeneral, false, false>, &R::DrawSpans<BlendGeneral, false, true>},
         {&R::DrawSpans<BlendGeneral, true, false>, &R::DrawSpans<BlendGeneral, true, true>}},
    };
    return table[blend][test ? 1 : 0][write ? 1 : 0];
}

void Rasterizer::RasteriseTile(int tile)
{
    const int tx0 = (tile % m_tilesX) * TileSize, ty0 = (tile / m_tilesX) * TileSize;
    const int tx1 = std::min(m_width, tx0 + TileSize), ty1 = std::min(m_height, ty0 + TileSize);
    TileScratch scratch;
    for (const Batch& batch : m_batches)
    {
        const float* varyings = batch.varyings.data();
        const uint32_t end = batch.tileStart[static_cast<size_t>(tile) + 1];
        for (uint32_t e = batch.tileStart[static_cast<size_t>(tile)]; e < end; ++e)
        {
            const Triangle& t = batch.triangles[batch.tileEntries[e]];
            const DrawRecord& d = m_draws[t.draw];
            const PixelRect box{std::max(tx0, t.x0), std::max(ty0, t.y0), std::min(tx1, t.x1),
                                std::min(ty1, t.y1)};
            (this->*d.routine)(t, varyings, d, box, scratch);
        }
    }
}

void Rasterizer::Flush()
{
    std::erase_if(m_batches, [](const Batch& b) { return b.triangles.empty(); });
    if (!m_batches.empty())
    {
        // Large draws binned their batches as they were set up; the rest are binned here.
        for (Batch& batch : m_batches)
            if (!batch.binned)
                Bin(batch);
        // Busiest tiles first, so no thread is left with a heavy tile while the others wait. Any
        // order gives the same pixels.
        const int tiles = m_tilesX * m_tilesY;
        std::vector<std::pair<uint32_t, int>> order(static_cast<size_t>(tiles));
        for (int tile = 0; tile < tiles; ++tile)
        {
            uint32_t entries = 0;
            for (const Batch& batch : m_batches)
                entries += batch.tileStart[static_cast<size_t>(tile) + 1] -
                           batch.tileStart[static_cast<size_t>(tile)];
            order[static_cast<size_t>(tile)] = {entries, tile};
        }
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b)
                  { return a.first != b.first ? a.first > b.first : a.second < b.second; });
        ParallelFor(tiles, [&](int i) { RasteriseTile(order[static_cast<size_t>(i)].second); });
    }
    m_draws.clear();
    m_batches.clear();
}

} // namespace engine::render_detail
