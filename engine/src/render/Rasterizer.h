#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class Mesh;
class RenderTexture;
} // namespace engine

namespace engine::render_detail
{

/// Vertex channels of one draw; null channels read as zero (colours as white).
struct GeometryView
{
    const Vector3* positions = nullptr;
    const Vector3* normals = nullptr;
    const Color* colors = nullptr;
    const Vector4* uvs[4] = {nullptr, nullptr, nullptr, nullptr};
    int vertexCount = 0;
    const int* indices = nullptr;
    int indexCount = 0;

    /// The channels of a mesh sub-mesh (channels of the wrong length left out).
    static GeometryView Of(const Mesh& mesh, int subMesh);
};

/// Pixel rectangle [x0, x1) x [y0, y1).
struct PixelRect
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// Collects draws into one target and rasterises them tile by tile on the thread pool: vertex stage,
/// clipping to the near and far planes, culling and binning happen as draws are added, pixels at
/// Flush. Within a tile, triangles are drawn in submission order, so the image does not depend on
/// the number of threads.
class Rasterizer
{
  public:
    explicit Rasterizer(RenderTexture& target);

    /// Adds a draw; the program is kept until Flush.
    void Draw(const GeometryView& geometry, const Shader& shader, std::unique_ptr<ShaderProgram> program,
              const RenderState& state, const PixelRect* clip = nullptr);
    /// Rasterises every added draw into the target and forgets them.
    void Flush();

  private:
    struct DrawRecord;
    struct Triangle;
    struct TileScratch;
    /// Draws one triangle's part of a tile: one routine per blend mode and depth use, chosen per draw.
    using SpanRoutine = void (Rasterizer::*)(const Triangle&, const float*, const DrawRecord&,
                                             const PixelRect&, TileScratch&) const;

    struct DrawRecord
    {
        std::unique_ptr<ShaderProgram> program;
        RenderState state;
        int varyings = 0;
        /// Floats per vertex and per pixel: the varyings padded to whole groups of four.
        int stride = 0;
        PixelRect clip;
        SpanRoutine routine = nullptr;
    };
    struct ClipVertex
    {
        Vector4 clip;
        float v[MaxVaryings];
    };
    struct Triangle
    {
        float a[3], b[3], c[3]; // edge functions, inside positive
        bool topLeft[3];
        float invArea;
        float z[3];
        float iw[3];
        int varOffset;
        int draw;
        int x0, y0, x1, y1;
        bool front;
        /// The corners share one w: no perspective divide per pixel.
        bool affine;
    };

    /// Set-up triangles in submission order with their varyings, and after binning the triangles of
    /// each tile. Large draws set up their triangles in several batches at once; the tiles walk the
    /// batches in order, so the order within a tile stays the submission order.
    struct Batch
    {
        std::vector<Triangle> triangles;
        std::vector<float> varyings;
        /// Entries of tile i: tileEntries[tileStart[i] .. tileStart[i + 1]).
        std::vector<uint32_t> tileStart;
        std::vector<uint32_t> tileEntries;
        bool binned = false;
    };

    void SetUp(Batch& batch, int drawIndex, const ClipVertex* verts, const GeometryView& g, int first,
               int last);
    void AddTriangle(Batch& batch, int drawIndex, const ClipVertex* v, int varyings);
    void Bin(Batch& batch) const;
    void RasteriseTile(int tile);
    template <int Blend, bool DepthTest, bool DepthWrite>
    void DrawSpans(const Triangle& t, const float* varyings, const DrawRecord& d, const PixelRect& box,
                   TileScratch& s) const;
    static SpanRoutine ChooseRoutine(const RenderState& state, bool hasDepth);

    RenderTexture& m_target;
    int m_width, m_height;
    int m_tilesX, m_tilesY;
    std::vector<DrawRecord> m_draws;
    std::vector<Batch> m_batches;
};

/// Runs jobs on the renderer's thread pool.
void ParallelFor(int count, const std::function<void(int)>& fn);
/// Sets the number of drawing threads (0: automatic).
void SetDrawThreads(int count);
/// Number of drawing threads.
int DrawThreads();

} // namespace engine::render_detail
