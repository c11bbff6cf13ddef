#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace engine
{
class Mesh;
}

namespace TamselExtra
{

/// A snapshot of a mesh's vertices, triangles, normals and first texture coordinates, sorted into a
/// uniform grid of box cells so that questions about points near the mesh look at a few cells only.
/// Built once and never updated; all positions are in the mesh's own coordinates. One thread.
class MeshDetail
{
  public:
    /// One non-empty cell of the grid.
    class Spatial
    {
      public:
        explicit Spatial(const engine::Bounds& box);

        /// The cell's box.
        engine::Bounds bounds;
        /// Vertices whose position falls into the cell, once each, in the order triangles first use them.
        std::vector<int> indexes;
        /// Start index into the mesh's triangle list (a multiple of 3) of every triangle with a vertex
        /// in the cell, once each, in triangle order.
        std::vector<int> tris;
    };

    /// Cell size as a fraction of the bounding box's size, per axis.
    static constexpr float SpatialStepRatio = 0.1f;

    /// Copies the mesh's channels (all sub-meshes' triangles) and builds the cells from its stored
    /// bounding box. Throws std::out_of_range when a triangle names a vertex the mesh does not have.
    explicit MeshDetail(const engine::Mesh& mesh);

    /// Rebuilds the cells from the given box; a vertex outside it is reported ("SPATIAL PROBLEM") and
    /// left out of every cell. Throws std::out_of_range for a triangle index outside the vertices.
    void CalculateSpatials(engine::Bounds bounds);

    /// Cells whose box lies within squared distance radiusSqr of pos; ordered: nearest first, ties in
    /// list order. The pointers are valid until the next CalculateSpatials.
    std::vector<const Spatial*> GetNearbySpatials(engine::Vector3 pos, float radiusSqr, bool ordered) const;
    /// The cell whose box is nearest to pos (earlier on ties), limited to withinRadiusSqr unless that is
    /// absent or negative; null when none qualifies.
    const Spatial* GetNearestSpatial(engine::Vector3 pos,
                                     std::optional<float> withinRadiusSqr = std::nullopt) const;
    /// Vertex indices of the nearby cells within squared distance radiusSqr of pos, except those the
    /// predicate rejects (returns true for).
    std::set<int> GetNearbyIndexesSpatial(engine::Vector3 pos, float radiusSqr,
                                          const std::function<bool(int)>& except = {}) const;
    /// Triangle start indices of the nearby cells whose projected distance from pos is within radiusSqr.
    std::set<int> GetNearbyTriIndexesSpatial(engine::Vector3 pos, float radiusSqr) const;

    /// Projects point onto the triangle's plane, gives its unclamped barycentric coordinates, an
    /// approximate nearest point of the triangle (coordinates clamped one by one) and the squared
    /// distance to it. A degenerate triangle leaves the point unprojected.
    static void ProjectPointOnTriangle(engine::Vector3 point, engine::Vector3 p1, engine::Vector3 p2,
                                       engine::Vector3 p3, engine::Vector3& projectedPoint,
                                       engine::Vector3& barycentricCoords, engine::Vector3& closestPointInTri,
                                       float& distanceSqr);
    /// Texture coordinate of the nearest triangle of the nearest cell (chosen within radiusSqr);
    /// false and (0, 0) when no cell qualifies.
    bool CalculateUVCoordinate(engine::Vector3 point, engine::Vector2& uv, float radiusSqr = 0.0f) const;
    /// The vertex of the nearest cell closest to from; from itself when there is no cell.
    engine::Vector3 GetClosestPoint(engine::Vector3 from) const;

    /// Vertex positions copied at construction.
    const std::vector<engine::Vector3>& Verts() const { return verts; }
    /// Triangle vertex indices, three per triangle.
    const std::vector<int>& Tris() const { return tris; }
    /// Normals copied at construction (no query reads them).
    const std::vector<engine::Vector3>& Norms() const { return norms; }
    /// First texture-coordinate channel (empty when the mesh has none).
    const std::vector<engine::Vector2>& Uvs() const { return uvs; }
    /// The non-empty cells in creation order.
    const std::vector<Spatial>& Spatials() const { return spatials; }

  private:
    std::vector<engine::Vector3> verts;
    std::vector<int> tris;
    std::vector<engine::Vector3> norms;
    std::vector<engine::Vector2> uvs;
    std::vector<Spatial> spatials;
};

} // namespace TamselExtra
