/*
 * Converts the height grid to triangles in three sets of quads: flat tops, walls between regions
 * of different height, and walls round the border. GetRegions first covers the grid with
 * non-overlapping rectangles, and GetRegionEdges compares those in pairs, while GetOuterEdges
 * reads the grid directly. The work stays in whole slot coordinates, where slot x spans positions
 * x to x + 1. QuickMesh collects the quads, and FollowGrid must run once, after the last quad and
 * before ToMesh.
 */
#include "toolkit/modules/grid_mesh_ground/GMGMeshBuilder.h"

#include "engine/render/Mesh.h"
#include "toolkit/geometry/MathExtensions.h"

#include <algorithm>

namespace TamselExtra::GridMeshGround
{
namespace
{
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

Vector3 V(Vector3Int v)
{
    return static_cast<Vector3>(v);
}
} // namespace

GMGMeshBuilder::Quad GMGMeshBuilder::Region::ToQuad(Vector2 uv) const
{
    const Vector3Int a = minSlot, b = maxSlot;
    Quad q;
    // The corners are inclusive slots, so the far sides need + 1: a single slot at (2, 3) covers x
    // 2 to 3 and z 3 to 4. The vertex order makes AddQuad's triangles agree with the upward
    // normal.
    q.verts = {V(a), V({a.x, a.y, b.z + 1}), V({b.x + 1, a.y, a.z}), V({b.x + 1, b.y, b.z + 1})};
    q.norms.fill(Vector3::Up());
    q.uvs.fill(uv);
    return q;
}

GMGMeshBuilder::Quad GMGMeshBuilder::Edge::ToQuad(Vector2 uv) const
{
    const Vector3Int m = edgeMin, n = edgeMax;
    Quad q;
    q.verts = {V(m), V({m.x, n.y, m.z}), V({n.x, m.y, n.z}), V(n)};
    // Unswapped, the winding faces +x for a wall running towards +z, and -z for one running
    // towards +x. Inner walls run in the positive direction, so those facing -x or +z need the
    // swap. Outer walls on the far sides run backwards, which reverses their facing, so there the
    // two with an x normal need it.
    const bool turn = isOuterEdge ? normal.x != 0.f : (normal.x < 0.f || normal.z > 0.f);
    if (turn)
        std::swap(q.verts[1], q.verts[2]);
    q.norms.fill(normal);
    q.uvs.fill(uv);
    return q;
}

void GMGMeshBuilder::QuickMesh::AddQuad(const Quad& q)
{
    // Must be read before the insertions, as it is the index of the quad's first vertex. Quads
    // share no vertices, so each keeps its own normal and uv; the second quad has base 4 and
    // triangles 4, 5, 6 and 5, 7, 6.
    const int base = static_cast<int>(verts.size());
    verts.insert(verts.end(), q.verts.begin(), q.verts.end());
    norms.insert(norms.end(), q.norms.begin(), q.norms.end());
    uvs.insert(uvs.end(), q.uvs.begin(), q.uvs.end());
    tris.insert(tris.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
}

void GMGMeshBuilder::QuickMesh::FollowGrid(const Data& grid)
{
    // A width of 10 turns x from 0..10 into -5..5 before scaling. Height is not shifted, so the
    // foot of the outer walls stays at 0.
    const Vector3 centre(static_cast<float>(grid.gridSize.x) * 0.5f, 0.f,
                         static_cast<float>(grid.gridSize.z) * 0.5f);
    for (Vector3& v : verts)
        v = MathExtensions::Mult(v - centre, grid.modelScale);
}

engine::Mesh* GMGMeshBuilder::QuickMesh::ToMesh() const
{
    engine::Mesh* mesh = engine::Mesh::Create();
    mesh->SetVertices(verts);
    mesh->SetNormals(norms);
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(tris);
    return mesh;
}

engine::Mesh* GMGMeshBuilder::Build(const Data& data)
{
    const std::vector<Region> regions = GetRegions(data);
    const std::vector<Edge> inner = GetRegionEdges(regions);
    const std::vector<Edge> outer = GetOuterEdges(data);
    QuickMesh qm;
    for (const Region& r : regions)
    {
        // Height picks the u coordinate between 0.1 and 0.9: height 1 of 2 gives t 0.5 and u 0.5.
        // The clamp matters because a default height may exceed gridSize.y, which GetHeight does
        // not cap.
        const float t =
            data.gridSize.y == 0
                ? 0.f
                : std::clamp(static_cast<float>(r.height()) / static_cast<float>(data.gridSize.y), 0.f, 1.f);
        qm.AddQuad(r.ToQuad({0.1f + 0.8f * t, 0.8f}));
    }
    for (const Edge& e : inner)
        qm.AddQuad(e.ToQuad({0.2f, 0.2f}));
    for (const Edge& e : outer)
        qm.AddQuad(e.ToQuad({0.8f, 0.2f}));
    qm.FollowGrid(data);
    return qm.ToMesh();
}

std::vector<GMGMeshBuilder::Region> GMGMeshBuilder::GetRegions(const Data& data)
{
    std::vector<Region> regions;
    // Negative sizes count as 0. An empty grid then returns from the seed search before anything
    // is divided by sz.
    const int sx = std::max(0, data.gridSize.x), sz = std::max(0, data.gridSize.z);
    const auto index = [sz](int x, int z)
    { return static_cast<size_t>(x) * static_cast<size_t>(sz) + static_cast<size_t>(z); };
    std::vector<int> heights(static_cast<size_t>(sx) * static_cast<size_t>(sz));
    std::vector<char> used(heights.size(), 0);
    // Heights are copied once because GetHeight walks the record list on each call, and the growth
    // below reads cells repeatedly.
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z)
            heights[index(x, z)] = data.GetHeight(x, z);
    size_t scan = 0; // cells before it are all used: the seed search never looks back
    const auto usable = [&](int x, int z, int h)
    { return x >= 0 && x < sx && z >= 0 && z < sz && !used[index(x, z)] && heights[index(x, z)] == h; };
    while (true)
    {
        while (scan < used.size() && used[scan])
            ++scan;
        if (scan >= used.size())
            return regions;
        // Reverses index(): with sz 10, cell 37 is x 3, z 7.
        const int x0 = static_cast<int>(scan / static_cast<size_t>(sz)),
                  z0 = static_cast<int>(scan % static_cast<size_t>(sz));
        const int h = heights[scan];
        used[scan] = 1;
        Vector3Int mn{x0, h, z0}, mx{x0, h, z0};
        // +x, -x, +z, -z; each grows the rectangle at once, so later directions see it larger.
        const std::array<Vector3Int, 4> dirs = {Vector3Int{1, 0, 0}, Vector3Int{-1, 0, 0},
                                                Vector3Int{0, 0, 1}, Vector3Int{0, 0, -1}};
        std::array<bool, 4> open = {true, true, true, true};
        // Each pass tries one step in each open direction. A blocked side can stay closed for
        // good, since the rectangle only grows and used cells are never released. On a flat 3 x 3
        // grid the seed (0, 0) grows to 2 x 2, then 3 x 3, and the third pass closes the last
        // sides.
        while (std::any_of(open.begin(), open.end(), [](bool o) { return o; }))
        {
            std::array<bool, 4> blocked = {false, false, false, false};
            for (size_t d = 0; d < dirs.size(); ++d)
            {
                if (!open[d])
                    continue;
                const Vector3Int dir = dirs[d];
                bool ok = true;
                if (dir.z != 0)
                {
                    const int z = dir.z > 0 ? mx.z + 1 : mn.z - 1;
                    for (int x = mn.x; x <= mx.x && ok; ++x)
                        ok = usable(x, z, h);
                    // Cells are claimed only after the whole row has passed; claiming during the
                    // test would take cells from later regions when the row fails.
                    if (ok)
                    {
                        for (int x = mn.x; x <= mx.x; ++x)
                            used[index(x, z)] = 1;
                        (dir.z > 0 ? mx.z : mn.z) = z;
                    }
                }
                else
                {
                    const int x = dir.x > 0 ? mx.x + 1 : mn.x - 1;
                    for (int z = mn.z; z <= mx.z && ok; ++z)
                        ok = usable(x, z, h);
                    if (ok)
                    {
                        for (int z = mn.z; z <= mx.z; ++z)
                            used[index(x, z)] = 1;
                        (dir.x > 0 ? mx.x : mn.x) = x;
                    }
                }
                blocked[d] = !ok;
            }
            for (size_t d = 0; d < dirs.size(); ++d)
                open[d] = open[d] && !blocked[d];
        }
        Region r;
        r.minSlot = mn;
        r.maxSlot = mx;
        r.hasOuterEdge = mn.x == 0 || mn.z == 0 || mx.x == sx - 1 || mx.z == sz - 1;
        regions.push_back(r);
    }
}

std::vector<GMGMeshBuilder::Edge> GMGMeshBuilder::GetRegionEdges(const std::vector<Region>& regions)
{
    std::vector<Edge> edges;
    // Starting j after i visits each pair once. One optional edge per pair suffices because two
    // rectangles that do not overlap can share a border on one side at most.
    for (size_t i = 0; i < regions.size(); ++i)
        for (size_t j = i + 1; j < regions.size(); ++j)
            if (std::optional<Edge> e = TryCreateEdge(regions[i], regions[j]))
                edges.push_back(*e);
    return edges;
}

std::optional<GMGMeshBuilder::Edge> GMGMeshBuilder::TryCreateEdge(const Region& r1, const Region& r2)
{
    const int h1 = r1.height(), h2 = r2.height();
    if (h1 == h2)
        return std::nullopt;
    const int low = std::min(h1, h2), high = std::max(h1, h2);
    Edge e;
    e.r1 = r1;
    e.r2 = r2;
    if (r1.maxSlot.x == r2.minSlot.x - 1 || r1.minSlot.x == r2.maxSlot.x + 1)
    {
        // The shared plane is the lower x of whichever region lies further along x: slots 0..2
        // beside 3..5 meet at 3.
        const int plane = r1.minSlot.x == r2.maxSlot.x + 1 ? r1.minSlot.x : r2.minSlot.x;
        const int start = std::max(r1.minSlot.z, r2.minSlot.z);
        const int end = std::min(r1.maxSlot.z, r2.maxSlot.z) + 1;
        // Only the overlap in z gets a wall: z 0..4 against 3..9 gives 3 to 5. Regions touching
        // just at a corner have no overlap and end here; their x ranges are disjoint, so the z
        // test below could not succeed either.
        if (end <= start)
            return std::nullopt;
        e.edgeMin = {plane, low, start};
        e.edgeMax = {plane, high, end};
        e.alongZ = true;
        // Points from the higher region to the lower one: +x when the region further along x is
        // the lower, -x when it is the higher.
        e.normal =
            (r2.minSlot.x > r1.minSlot.x) == (h2 < h1) ? Vector3(1.f, 0.f, 0.f) : Vector3(-1.f, 0.f, 0.f);
        return e;
    }
    if (r1.maxSlot.z == r2.minSlot.z - 1 || r1.minSlot.z == r2.maxSlot.z + 1)
    {
        // The same steps with x and z exchanged.
        const int plane = r1.minSlot.z == r2.maxSlot.z + 1 ? r1.minSlot.z : r2.minSlot.z;
        const int start = std::max(r1.minSlot.x, r2.minSlot.x);
        const int end = std::min(r1.maxSlot.x, r2.maxSlot.x) + 1;
        if (end <= start)
            return std::nullopt;
        e.edgeMin = {start, low, plane};
        e.edgeMax = {end, high, plane};
        e.alongZ = false;
        e.normal =
            (r2.minSlot.z > r1.minSlot.z) == (h2 < h1) ? Vector3(0.f, 0.f, 1.f) : Vector3(0.f, 0.f, -1.f);
        return e;
    }
    return std::nullopt;
}

std::vector<GMGMeshBuilder::Edge> GMGMeshBuilder::GetOuterEdges(const Data& data)
{
    std::vector<Edge> edges;
    const Vector3Int far = data.gridSize - Vector3Int{1, 0, 1};
    // Two walks start at the near corner and two at the far one. The far walks add 1 to reach the
    // outer side of the last slot: in a grid 10 wide, slot 9 becomes position 10.
    AddOuterEdges(data, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0.f, 0.f, -1.f}, edges);
    AddOuterEdges(data, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {-1.f, 0.f, 0.f}, edges);
    AddOuterEdges(data, far, {1, 0, 1}, {-1, 0, 0}, {0.f, 0.f, 1.f}, edges);
    AddOuterEdges(data, far, {1, 0, 1}, {0, 0, -1}, {1.f, 0.f, 0.f}, edges);
    return edges;
}

void GMGMeshBuilder::AddOuterEdges(const Data& data, Vector3Int slotOrigin, Vector3Int posOffset,
                                   Vector3Int direction, Vector3 normal, std::vector<Edge>& edges)
{
    Vector3Int slot = slotOrigin;
    Vector3Int next = slotOrigin + direction;
    while (data.IsInGrid(slot))
    {
        // Slots of equal height are merged into one wall. Heights 1, 1, 2 along x give a wall from
        // 0 to 2 of height 1 and one from 2 to 3 of height 2. When next leaves the grid, the last
        // wall is added and slot = next ends the loop.
        if (data.IsInGrid(next) && data.GetHeight(next) == data.GetHeight(slot))
        {
            next += direction;
            continue;
        }
        Edge e;
        e.isOuterEdge = true;
        e.alongZ = direction.z != 0;
        e.normal = normal;
        e.edgeMin = slot + posOffset;
        e.edgeMin.y = 0;
        e.edgeMax = next + posOffset;
        e.edgeMax.y = data.GetHeight(slot);
        edges.push_back(e);
        slot = next;
        next = next + direction;
    }
}

} // namespace TamselExtra::GridMeshGround
