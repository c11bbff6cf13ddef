#include "toolkit/geometry/MeshDetail.h"

#include "GeometryTestText.h"
#include "engine/render/Mesh.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

using namespace TamselExtra;
using engine::Bounds;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using geometry_test::Show;

namespace
{

Mesh* MakeMesh(std::vector<Vector3> verts, std::vector<int> tris, std::vector<Vector2> uvs = {})
{
    Mesh* m = Mesh::Create();
    m->SetVertices(std::move(verts));
    if (!uvs.empty())
        m->SetUVs(0, uvs);
    m->SetTriangles(std::move(tris));
    return m;
}

// Unit cube centred at the origin: corners (±0.5, ±0.5, ±0.5), two triangles per face.
Mesh* UnitCube()
{
    std::vector<Vector3> v;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                v.emplace_back(x, y, z);
    return MakeMesh(v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                        2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
}

// Two vertices that share a cell (0 and 1), a vertex just beyond that cell (4) and two far corners.
Mesh* Sliver()
{
    return MakeMesh(
        {{0.02f, 0.02f, 0.02f}, {0.05f, 0.02f, 0.02f}, {1, 1, 1}, {-1, -1, -1}, {0.3f, 0.3f, 0.3f}},
        {0, 1, 2, 0, 3, 4});
}

// Unit quad in the x-z plane at y = 0, texture coordinates equal to (x, z).
Mesh* FlatQuad()
{
    return MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3},
                    {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

// Index of the cell holding vertex v, or -1.
int CellOf(const MeshDetail& d, int v)
{
    for (size_t i = 0; i < d.Spatials().size(); ++i)
        for (int index : d.Spatials()[i].indexes)
            if (index == v)
                return static_cast<int>(i);
    return -1;
}

// The cell's position in whole steps from the grown box's min (NaN when it is not on the step lattice).
float StepsFromOrigin(float min, float origin, float step)
{
    const float steps = (min - origin) / step;
    return std::fabs(steps - std::round(steps)) < 1e-3f ? std::round(steps) : NAN;
}

class MeshDetailTest : public ::testing::Test
{
  protected:
    engine::testing::World world;
};

} // namespace

TEST_F(MeshDetailTest, CellCountsOfSimpleMeshes)
{
    struct Row
    {
        const char* name;
        Mesh* mesh;
        size_t cells;
        Vector3 origin, step;
    } rows[] = {
        // Every corner is alone in its cell; the empty cells, margins included, are dropped.
        {"cube", UnitCube(), 8, {-0.6f, -0.6f, -0.6f}, {0.1f, 0.1f, 0.1f}},
        // No extent on y: a single layer of cells of no height.
        {"flat quad", FlatQuad(), 4, {-0.1f, 0.0f, -0.1f}, {0.1f, 0.0f, 0.1f}},
        // Five vertices, two of them in one cell.
        {"sliver", Sliver(), 4, {-1.2f, -1.2f, -1.2f}, {0.2f, 0.2f, 0.2f}},
        {"no triangles", MakeMesh({{0, 0, 0}, {1, 1, 1}}, {}), 0, {}, {}},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        const MeshDetail d(*r.mesh);
        ASSERT_EQ(d.Spatials().size(), r.cells);
        std::set<int> seen;
        for (const MeshDetail::Spatial& s : d.Spatials())
        {
            EXPECT_FALSE(s.indexes.empty());
            EXPECT_FALSE(s.tris.empty());
            EXPECT_TRUE(s.bounds.Size() == r.step) << Show(s.bounds.Size());
            for (int axis = 0; axis < 3; ++axis)
            {
                const float step = r.step[axis];
                if (step == 0.0f)
                {
                    EXPECT_FLOAT_EQ(s.bounds.Min()[axis], r.origin[axis]);
                    continue;
                }
                // On a 12-cell axis the cells lie on the 0.1-step lattice of the grown box; with 13
                // they would not. The margin cells (0 and 11) only survive when a vertex sits on the max.
                const float steps = StepsFromOrigin(s.bounds.Min()[axis], r.origin[axis], step);
                EXPECT_GE(steps, 0.0f) << axis;
                EXPECT_LE(steps, 11.0f) << axis;
            }
            for (int index : s.indexes)
                EXPECT_TRUE(seen.insert(index).second) << "vertex " << index << " in two cells";
        }
        EXPECT_EQ(seen.size(), r.cells == 0 ? 0u : r.mesh->Vertices().size());
    }
}

TEST_F(MeshDetailTest, CellsHoldTheirVerticesAndEveryTriangleTouchingThem)
{
    const MeshDetail d(*FlatQuad());
    struct Row
    {
        int vertex;
        std::vector<int> tris;
    } rows[] = {{0, {0, 3}}, {1, {0}}, {2, {0, 3}}, {3, {3}}};
    for (const Row& r : rows)
    {
        const int cell = CellOf(d, r.vertex);
        ASSERT_GE(cell, 0) << r.vertex;
        const MeshDetail::Spatial& s = d.Spatials()[cell];
        EXPECT_TRUE(s.bounds.Contains(d.Verts()[r.vertex])) << r.vertex;
        EXPECT_EQ(s.indexes, std::vector<int>{r.vertex});
        EXPECT_EQ(s.tris, r.tris) << r.vertex;
    }
}

TEST_F(MeshDetailTest, VertexOutsideTheGivenBoxIsReportedAndSkipped)
{
    MeshDetail d(*FlatQuad());
    d.CalculateSpatials(Bounds({0.18f, 0.0f, 0.18f}, {0.4f, 0.0f, 0.4f}));
    // Only (0, 0, 0) lies inside the grown box (-0.06 .. 0.42 on x and z, steps of 0.04).
    ASSERT_EQ(d.Spatials().size(), 1u);
    EXPECT_EQ(d.Spatials()[0].indexes, std::vector<int>{0});
    EXPECT_EQ(d.Spatials()[0].tris, (std::vector<int>{0, 3}));
    const std::vector<std::string> errors = world.Log().Texts(engine::LogLevel::Error);
    // Vertex 2 is met by both triangles, so it is reported twice.
    EXPECT_EQ(errors,
              (std::vector<std::string>{"SPATIAL PROBLEM (26, 0, 1)", "SPATIAL PROBLEM (26, 0, 26)",
                                        "SPATIAL PROBLEM (26, 0, 26)", "SPATIAL PROBLEM (1, 0, 26)"}));
}

TEST_F(MeshDetailTest, TriangleIndexOutsideTheVerticesAbortsConstruction)
{
    Mesh* m = FlatQuad();
    m->SetVertices({{0, 0, 0}, {1, 0, 0}}); // the triangles keep naming vertices 2 and 3
    EXPECT_THROW(MeshDetail{*m}, std::out_of_range);
}

TEST_F(MeshDetailTest, NearbySpatialsUnorderedAndOrdered)
{
    const MeshDetail d(*FlatQuad());
    const int c0 = CellOf(d, 0), c1 = CellOf(d, 1), c3 = CellOf(d, 3);
    // From (0.7, 0, -0.5): vertex 1's cell (x 1.0 .. 1.1) is 0.3² + 0.5² away, vertex 0's (x 0 .. 0.1)
    // 0.6² + 0.5², vertex 2's 0.3² + 1.5², vertex 3's 0.6² + 1.5².
    const Vector3 pos(0.7f, 0.0f, -0.5f);
    struct Row
    {
        float radiusSqr;
        bool ordered;
        std::vector<int> cells;
    } rows[] = {
        {0.3f, false, {}},
        {0.35f, false, {c1}},
        {0.7f, false, {c0, c1}},
        {0.7f, true, {c1, c0}},
        {10.0f, true, {c1, c0, CellOf(d, 2), c3}},
    };
    for (const Row& r : rows)
    {
        std::vector<int> got;
        for (const MeshDetail::Spatial* s : d.GetNearbySpatials(pos, r.radiusSqr, r.ordered))
            got.push_back(static_cast<int>(s - d.Spatials().data()));
        EXPECT_EQ(got, r.cells) << r.radiusSqr << (r.ordered ? " ordered" : " unordered");
    }
}

TEST_F(MeshDetailTest, OrderedNearbySpatialsKeepListOrderOnTies)
{
    const MeshDetail d(*FlatQuad());
    // So high above the quad that the four squared distances round to the same 1e8.
    std::vector<const MeshDetail::Spatial*> got = d.GetNearbySpatials({0.5f, 1e4f, 0.5f}, 2e8f, true);
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], &d.Spatials()[i]);
}

TEST_F(MeshDetailTest, NearestSpatialWithAndWithoutLimit)
{
    const MeshDetail d(*FlatQuad());
    const int c0 = CellOf(d, 0), c1 = CellOf(d, 1);
    struct Row
    {
        Vector3 pos;
        std::optional<float> limit;
        int cell; // -1: none
    } rows[] = {
        {{-3, 0, 0}, std::nullopt, c0},
        {{-3, 0, 0}, -1.0f, c0}, // negative: no limit
        {{-3, 0, 0}, 8.9f, -1},  // the nearest box is 3 away
        {{-3, 0, 0}, 9.1f, c0},
        {{0.02f, 0, 0.03f}, 0.0f, c0},         // inside the box
        {{0.5f, 0, 0.5f}, 0.0f, -1},           // outside every box
        {{0.5f, 1e4f, 0.5f}, std::nullopt, 0}, // all four at 1e8 after rounding: the first
        {{1.5f, 0, -0.2f}, std::nullopt, c1},
    };
    for (const Row& r : rows)
    {
        const MeshDetail::Spatial* s = d.GetNearestSpatial(r.pos, r.limit);
        const int got = s == nullptr ? -1 : static_cast<int>(s - d.Spatials().data());
        EXPECT_EQ(got, r.cell) << Show(r.pos) << " limit " << r.limit.value_or(-99.0f);
    }
    EXPECT_EQ(MeshDetail(*MakeMesh({}, {})).GetNearestSpatial({0, 0, 0}), nullptr);
}

TEST_F(MeshDetailTest, NearbyVertexAndTriangleIndexes)
{
    const MeshDetail d(*FlatQuad());
    const auto none = std::function<bool(int)>{};
    struct Row
    {
        Vector3 pos;
        float radiusSqr;
        std::function<bool(int)> except;
        std::set<int> indexes;
        std::set<int> tris;
    } rows[] = {
        {{0, 0, 0}, 0.0f, none, {0}, {0, 3}},
        {{0.5f, 0, 0.5f}, 0.1f, none, {}, {}}, // no cell that near
        {{0.5f, 0, 0.5f}, 0.6f, none, {0, 1, 2, 3}, {0, 3}},
        {{0.5f, 0, 0.5f}, 0.6f, [](int i) { return i % 2 == 1; }, {0, 2}, {0, 3}},
        {{0.5f, 0, 0.5f}, 0.6f, [](int) { return true; }, {}, {0, 3}},
        // 2 above triangle 0: vertex 0 is 4.0029 away, triangle 0 4, triangle 3 (clamped) 4.0009.
        {{0.05f, 2, 0.02f}, 4.0001f, none, {}, {0}},
        {{0.05f, 2, 0.02f}, 4.001f, none, {}, {0, 3}},
        {{0.05f, 2, 0.02f}, 4.01f, none, {0}, {0, 3}},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(d.GetNearbyIndexesSpatial(r.pos, r.radiusSqr, r.except), r.indexes)
            << Show(r.pos) << " r² " << r.radiusSqr;
        EXPECT_EQ(d.GetNearbyTriIndexesSpatial(r.pos, r.radiusSqr), r.tris)
            << Show(r.pos) << " r² " << r.radiusSqr;
    }
}

TEST(MeshDetailProjection, ProjectPointOnTriangle)
{
    const Vector3 a(0, 0, 0), b(2, 0, 0), c(0, 0, 2);
    struct Row
    {
        Vector3 point, p1, p2, p3;
        Vector3 projected, barycentric, closest;
        float distanceSqr;
    } rows[] = {
        // Above the inside: straight down.
        {{0.5f, 3, 0.5f}, a, b, c, {0.5f, 0, 0.5f}, {0.5f, 0.25f, 0.25f}, {0.5f, 0, 0.5f}, 9.0f},
        // Beyond the long edge: coordinates clamped one by one, not renormalised (1 + 1 + 0).
        {{3, 0, 3}, a, b, c, {3, 0, 3}, {-2, 1.5f, 1.5f}, {2, 0, 2}, 2.0f},
        // Beyond a corner.
        {{-1, 1, -1}, a, b, c, {-1, 0, -1}, {2, -0.5f, -0.5f}, {0, 0, 0}, 3.0f},
    };
    for (const Row& r : rows)
    {
        Vector3 projected, barycentric, closest;
        float distanceSqr = -1.0f;
        MeshDetail::ProjectPointOnTriangle(r.point, r.p1, r.p2, r.p3, projected, barycentric, closest,
                                           distanceSqr);
        EXPECT_TRUE(projected == r.projected) << Show(r.point) << " -> " << Show(projected);
        EXPECT_TRUE(barycentric == r.barycentric) << Show(r.point) << " -> " << Show(barycentric);
        EXPECT_TRUE(closest == r.closest) << Show(r.point) << " -> " << Show(closest);
        EXPECT_NEAR(distanceSqr, r.distanceSqr, 1e-5f) << Show(r.point);
    }

    // A degenerate triangle has no plane: the point stays where it is.
    Vector3 projected, barycentric, closest;
    float distanceSqr = 0.0f;
    MeshDetail::ProjectPointOnTriangle({1, 2, 3}, a, b, {4, 0, 0}, projected, barycentric, closest,
                                       distanceSqr);
    EXPECT_TRUE(projected == Vector3(1, 2, 3)) << Show(projected);
}

TEST_F(MeshDetailTest, UvCoordinateAtAPoint)
{
    const MeshDetail d(*FlatQuad());
    struct Row
    {
        Vector3 point;
        float radiusSqr;
        bool found;
        Vector2 uv;
    } rows[] = {
        // Inside vertex 0's cell; the second triangle contains the point.
        {{0.02f, 0, 0.03f}, 0.0f, true, {0.02f, 0.03f}},
        {{0.03f, 0, 0.02f}, 0.0f, true, {0.03f, 0.02f}},
        // Above the cell: the default radius only accepts a box holding the point.
        {{0.02f, 1, 0.03f}, 0.0f, false, {0, 0}},
        {{0.5f, 0, 0.5f}, 0.0f, false, {0, 0}},
        // Outside the quad, in reach of vertex 0's cell: the texture coordinate is extrapolated.
        {{-0.2f, 0, -0.3f}, 1.0f, true, {-0.2f, -0.3f}},
    };
    for (const Row& r : rows)
    {
        Vector2 uv(9, 9);
        EXPECT_EQ(d.CalculateUVCoordinate(r.point, uv, r.radiusSqr), r.found) << Show(r.point);
        EXPECT_TRUE(uv == r.uv) << Show(r.point) << " -> " << Show(uv);
    }
}

TEST_F(MeshDetailTest, UvCoordinateSkipsDegenerateTrianglesAndReadsMissingUvsAsZero)
{
    // The first triangle of vertex 0's cell has no area; it must not hide the real one.
    const MeshDetail withSliver(*MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 0, 0, 0, 2, 3},
                                          {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    Vector2 uv;
    EXPECT_TRUE(withSliver.CalculateUVCoordinate({0.02f, 0, 0.03f}, uv));
    EXPECT_TRUE(uv == Vector2(0.02f, 0.03f)) << Show(uv);

    const MeshDetail noUvs(*MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3}));
    uv = Vector2(9, 9);
    EXPECT_TRUE(noUvs.CalculateUVCoordinate({0.02f, 0, 0.03f}, uv));
    EXPECT_TRUE(uv == Vector2(0, 0)) << Show(uv);
}

TEST_F(MeshDetailTest, ClosestPointLooksInTheNearestCellOnly)
{
    const MeshDetail quad(*FlatQuad());
    const MeshDetail sliver(*Sliver());
    const MeshDetail empty(*MakeMesh({}, {}));
    struct Row
    {
        const MeshDetail* detail;
        Vector3 from, expected;
    } rows[] = {
        {&quad, {-5, 0, -5}, {0, 0, 0}},
        {&quad, {9, 3, 0.2f}, {1, 0, 0}},
        // Both vertices share the nearest cell: the closer one wins.
        {&sliver, {0.3f, 0.1f, 0.1f}, {0.05f, 0.02f, 0.02f}},
        {&sliver, {-0.1f, 0.1f, 0.1f}, {0.02f, 0.02f, 0.02f}},
        // Vertex 4 is closer to the point but lies in the neighbouring cell.
        {&sliver, {0.19f, 0.19f, 0.19f}, {0.05f, 0.02f, 0.02f}},
        {&empty, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Row& r : rows)
    {
        const Vector3 got = r.detail->GetClosestPoint(r.from);
        EXPECT_TRUE(got == r.expected) << Show(r.from) << " -> " << Show(got);
    }
}
