/*
 * Sorts a snapshot of a mesh into a uniform grid and answers questions about points near it from a
 * few cells. The constructor copies the mesh's data, then CalculateSpatials assigns vertices and
 * triangles to cells and keeps the filled ones in spatials. Queries choose cells by the distance
 * to their boxes, then measure the vertices or triangles listed there, the triangles through
 * ProjectPointOnTriangle. Cells hold indices into verts and tris, not positions, so the cells and
 * those arrays have to stay in step.
 */
#include "toolkit/geometry/MeshDetail.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Mesh.h"
#include "toolkit/geometry/Math3DUtils.h"
#include "toolkit/geometry/MathExtensions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace TamselExtra
{

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

namespace
{

// A zero step gives a NaN or infinite quotient; such an axis (and any other non-finite one) has 1 cell.
int CellCount(float sizeOverStep)
{
    if (!std::isfinite(sizeOverStep))
        return 1;
    // Rounding up gives a partial last cell its place: 11.2 becomes 12. The floor of 1 covers a
    // zero or negative quotient.
    return std::max(1, static_cast<int>(std::ceil(sizeOverStep)));
}

} // namespace

MeshDetail::Spatial::Spatial(const Bounds& box) : bounds(box)
{
    indexes.reserve(4);
    tris.reserve(4);
}

MeshDetail::MeshDetail(const engine::Mesh& mesh)
    : verts(mesh.Vertices()), tris(mesh.AllTriangles()), norms(mesh.Normals())
{
    mesh.GetUVs(0, uvs);
    // Reads verts and tris, so both must be filled by now.
    CalculateSpatials(mesh.GetBounds());
}

// Works in three passes: creates every cell, sorts triangles and their vertices into them, then
// moves the filled cells to spatials. The old cells go first, so an exception partway leaves none
// rather than stale ones.
void MeshDetail::CalculateSpatials(Bounds bounds)
{
    spatials.clear();

    // The margin of one step per side keeps vertices on the box's faces inside the grid. An axis
    // from 0 to 10 has step 1, grows to -1..11 and gets 12 cells; a vertex at 10 lands in cell 11.
    // Without the margin it would floor to 10, one past the last cell, 9.
    const Vector3 step = bounds.Size() * SpatialStepRatio;
    bounds.SetMin(bounds.Min() - step);
    bounds.SetMax(bounds.Max() + step);
    const Vector3 origin = bounds.Min();
    const Vector3 quotient = MathExtensions::Divide(bounds.Size(), step);
    const std::array<int, 3> counts = {CellCount(quotient.x), CellCount(quotient.y), CellCount(quotient.z)};

    std::vector<Spatial> grid;
    grid.reserve(static_cast<size_t>(counts[0]) * counts[1] * counts[2]);
    // x is outermost and z innermost; the index computed for each vertex below depends on this
    // order.
    for (int i = 0; i < counts[0]; ++i)
    {
        for (int j = 0; j < counts[1]; ++j)
        {
            for (int k = 0; k < counts[2]; ++k)
            {
                const Vector3 corner =
                    MathExtensions::InnerLerp(bounds, static_cast<float>(i) / static_cast<float>(counts[0]),
                                              static_cast<float>(j) / static_cast<float>(counts[1]),
                                              static_cast<float>(k) / static_cast<float>(counts[2]));
                // Bounds takes a centre and a size, hence the half step added to the corner.
                grid.emplace_back(Bounds(corner + step / 2.0f, step));
            }
        }
    }

    // Floored cell coordinates per vertex, computed once; a vertex is "new" the first time it is met.
    std::vector<std::optional<Vector3>> cellOf(verts.size());
    for (size_t t = 0; t < tris.size(); t += 3)
    {
        std::array<int, 3> touched{};
        int touchedCount = 0;
        for (size_t c = t; c < t + 3; ++c)
        {
            // An incomplete last triangle reads as -1 here and throws. The queries rely on this
            // check, since they use tris[t + 1], tris[t + 2] and the vertices they name without
            // testing them.
            const int v = c < tris.size() ? tris[c] : -1;
            if (v < 0 || static_cast<size_t>(v) >= verts.size())
                throw std::out_of_range("MeshDetail: triangle index outside the vertices");

            bool isNew = false;
            if (!cellOf[v])
            {
                const Vector3 scaled = MathExtensions::Divide(verts[v] - origin, step);
                // On a flat axis dividing by the zero step gives no usable number, so the
                // coordinate is set to 0, the single cell CellCount allows there.
                cellOf[v] = Vector3(step.x == 0.0f ? 0.0f : std::floor(scaled.x),
                                    step.y == 0.0f ? 0.0f : std::floor(scaled.y),
                                    step.z == 0.0f ? 0.0f : std::floor(scaled.z));
                isNew = true;
            }
            const Vector3 cell = *cellOf[v];
            // A vertex outside the box (a stale bounding box, say) has no cell: reported and skipped.
            const bool inGrid = cell.x >= 0.0f && cell.x < static_cast<float>(counts[0]) && cell.y >= 0.0f &&
                                cell.y < static_cast<float>(counts[1]) && cell.z >= 0.0f &&
                                cell.z < static_cast<float>(counts[2]);
            // The test runs on floats, before the casts to int, so a NaN coordinate is caught here
            // too. The message repeats for each triangle corner that uses the vertex.
            if (!inGrid)
            {
                engine::Console::LogError(engine::Format(
                    "SPATIAL PROBLEM {0}", engine::Format("({0}, {1}, {2})", cell.x, cell.y, cell.z)));
                continue;
            }
            // Follows the creation order of the grid: with 12 cells per axis, cell (1, 2, 3) is at
            // (1 * 12 + 2) * 12 + 3 = 171.
            const int index = (static_cast<int>(cell.x) * counts[1] + static_cast<int>(cell.y)) * counts[2] +
                              static_cast<int>(cell.z);
            if (isNew)
                grid[index].indexes.push_back(v);
            // Corners of one triangle can share a cell; noting each cell once keeps the triangle
            // from being listed twice in it.
            if (std::find(touched.begin(), touched.begin() + touchedCount, index) ==
                touched.begin() + touchedCount)
                touched[touchedCount++] = index;
        }
        for (int n = 0; n < touchedCount; ++n)
            grid[touched[n]].tris.push_back(static_cast<int>(t));
    }

    // Creation order survives the move and decides ties in the queries.
    for (Spatial& s : grid)
    {
        if (!s.indexes.empty() && !s.tris.empty())
            spatials.push_back(std::move(s));
    }
}

// Scans all filled cells. radiusSqr is a squared length: a reach of 0.5 is passed as 0.25.
std::vector<const MeshDetail::Spatial*> MeshDetail::GetNearbySpatials(Vector3 pos, float radiusSqr,
                                                                      bool ordered) const
{
    std::vector<std::pair<float, const Spatial*>> found;
    for (const Spatial& s : spatials)
    {
        const float d = s.bounds.SqrDistance(pos);
        if (d <= radiusSqr)
            found.emplace_back(d, &s);
    }
    if (ordered)
    {
        // Only distances are compared; comparing whole pairs would order ties by address.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    std::vector<const Spatial*> result;
    result.reserve(found.size());
    for (const auto& f : found)
        result.push_back(f.second);
    return result;
}

const MeshDetail::Spatial* MeshDetail::GetNearestSpatial(Vector3 pos,
                                                         std::optional<float> withinRadiusSqr) const
{
    const Spatial* best = nullptr;
    float bestDistance = 0.0f;
    for (const Spatial& s : spatials)
    {
        const float d = s.bounds.SqrDistance(pos);
        // A limit of 0 still admits a cell whose box is at distance 0 from pos.
        const bool withinLimit = !withinRadiusSqr || *withinRadiusSqr < 0.0f || d <= *withinRadiusSqr;
        if ((best == nullptr || d < bestDistance) && withinLimit)
        {
            best = &s;
            bestDistance = d;
        }
    }
    return best;
}

// A cell within reach can hold vertices beyond it, so each vertex is measured as well. The
// predicate runs before that distance test, and an empty one filters nothing.
std::set<int> MeshDetail::GetNearbyIndexesSpatial(Vector3 pos, float radiusSqr,
                                                  const std::function<bool(int)>& except) const
{
    std::set<int> result;
    for (const Spatial* s : GetNearbySpatials(pos, radiusSqr, false))
    {
        for (const int index : s->indexes)
        {
            if (except && except(index))
                continue;
            if ((verts[index] - pos).SqrMagnitude() <= radiusSqr)
                result.insert(index);
        }
    }
    return result;
}

std::set<int> MeshDetail::GetNearbyTriIndexesSpatial(Vector3 pos, float radiusSqr) const
{
    std::set<int> result;
    for (const Spatial* s : GetNearbySpatials(pos, radiusSqr, false))
    {
        for (const int t : s->tris)
        {
            // A triangle can be listed in up to three cells. One already accepted is not projected
            // again; a rejected one is measured anew in its next cell.
            if (result.count(t) != 0)
                continue;
            Vector3 projected, barycentric, closest;
            float distanceSqr = 0.0f;
            ProjectPointOnTriangle(pos, verts[tris[t]], verts[tris[t + 1]], verts[tris[t + 2]], projected,
                                   barycentric, closest, distanceSqr);
            // A NaN distance fails this comparison, which leaves the triangle out.
            if (distanceSqr <= radiusSqr)
                result.insert(t);
        }
    }
    return result;
}

void MeshDetail::ProjectPointOnTriangle(Vector3 point, Vector3 p1, Vector3 p2, Vector3 p3,
                                        Vector3& projectedPoint, Vector3& barycentricCoords,
                                        Vector3& closestPointInTri, float& distanceSqr)
{
    // The dot product is the signed height above the plane. For corners (0, 0, 0), (1, 0, 0), (0,
    // 1, 0) and point (0.25, 0.25, 2) the normal is (0, 0, 1) and the height 2, so the projection
    // is (0.25, 0.25, 0) and the squared distance 4.
    const Vector3 normal = Vector3::Cross(p2 - p1, p3 - p1).Normalized();
    projectedPoint = point - normal * Vector3::Dot(normal, point - p1);

    float u = 0.0f;
    float v = 0.0f;
    float w = 0.0f;
    const bool inside = Math3DUtils::Barycentric(projectedPoint, p1, p2, p3, u, v, w);
    // The caller gets the unclamped values, which CalculateUVCoordinate interpolates with;
    // clamping affects only closestPointInTri.
    barycentricCoords = Vector3(u, v, w);
    closestPointInTri =
        inside ? projectedPoint
               : Math3DUtils::InverseBarycentric(p1, p2, p3, engine::math::Clamp01(u),
                                                 engine::math::Clamp01(v), engine::math::Clamp01(w));
    distanceSqr = (point - closestPointInTri).SqrMagnitude();
}

// radiusSqr limits the choice of cell, not of triangle: the nearest triangle in the chosen cell
// counts however far away it is. A negative value lifts the limit. The result is also false when
// every triangle of the cell gives a NaN distance.
bool MeshDetail::CalculateUVCoordinate(Vector3 point, Vector2& uv, float radiusSqr) const
{
    uv = Vector2::Zero();
    const Spatial* cell = GetNearestSpatial(point, radiusSqr);
    if (cell == nullptr)
        return false;

    // A mesh without a texture channel reads as (0, 0) at every vertex rather than out of range.
    const auto uvAt = [this](int vertex)
    {
        const Vector2 t = static_cast<size_t>(vertex) < uvs.size() ? uvs[vertex] : Vector2::Zero();
        return Vector3(t.x, t.y, 0.0f);
    };

    bool found = false;
    float best = 0.0f;
    for (const int t : cell->tris)
    {
        Vector3 projected, barycentric, closest;
        float distanceSqr = 0.0f;
        ProjectPointOnTriangle(point, verts[tris[t]], verts[tris[t + 1]], verts[tris[t + 2]], projected,
                               barycentric, closest, distanceSqr);
        // A degenerate triangle gives a NaN distance; taken as best it would block every later triangle.
        if (std::isnan(distanceSqr))
            continue;
        if (!found || distanceSqr < best)
        {
            found = true;
            best = distanceSqr;
            // Texture coordinates travel as vectors with z = 0 so that InverseBarycentric can
            // blend them. With unclamped weights, a point projecting outside the triangle can get
            // a value beyond those of its corners.
            const Vector3 mapped =
                Math3DUtils::InverseBarycentric(uvAt(tris[t]), uvAt(tris[t + 1]), uvAt(tris[t + 2]),
                                                barycentric.x, barycentric.y, barycentric.z);
            uv = Vector2(mapped.x, mapped.y);
        }
    }
    return found;
}

// Looks in one cell only, the nearest at any distance, and returns a vertex rather than a point on
// a face. Equal distances keep the vertex listed first.
Vector3 MeshDetail::GetClosestPoint(Vector3 from) const
{
    const Spatial* cell = GetNearestSpatial(from);
    if (cell == nullptr || cell->indexes.empty())
        return from;
    int best = cell->indexes.front();
    float bestDistance = (verts[best] - from).SqrMagnitude();
    for (const int index : cell->indexes)
    {
        const float d = (verts[index] - from).SqrMagnitude();
        if (d < bestDistance)
        {
            best = index;
            bestDistance = d;
        }
    }
    return verts[best];
}

} // namespace TamselExtra
