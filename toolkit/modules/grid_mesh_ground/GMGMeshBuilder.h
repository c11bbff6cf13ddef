#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "toolkit/modules/grid_mesh_ground/GMGBuilder.h"

#include <array>
#include <optional>
#include <vector>

namespace engine
{
class Mesh;
}

namespace TamselExtra::GridMeshGround
{

/// Turns a height grid into one mesh: flat tops of equal-height rectangles, walls between them and
/// walls round the border.
class GMGMeshBuilder
{
  public:
    using Data = GMGBuilder::Data;

    struct Quad
    {
        std::array<engine::Vector3, 4> verts;
        std::array<engine::Vector3, 4> norms;
        std::array<engine::Vector2, 4> uvs;
    };

    /// A rectangle of slots of one height (inclusive corners; y of both is the height).
    struct Region
    {
        engine::Vector3Int minSlot;
        engine::Vector3Int maxSlot;
        /// Touches the grid's border.
        bool hasOuterEdge = false;

        int height() const { return minSlot.y; }
        bool IsValid() const { return true; }
        Quad ToQuad(engine::Vector2 uv) const;
    };

    /// A vertical wall.
    struct Edge
    {
        /// The regions it separates (none for an outer wall).
        std::optional<Region> r1;
        std::optional<Region> r2;
        bool isOuterEdge = false;
        /// Lies in a plane of constant x.
        bool alongZ = false;
        /// Opposite corners: y of edgeMin is the foot, y of edgeMax the top.
        engine::Vector3Int edgeMin;
        engine::Vector3Int edgeMax;
        /// The side the wall faces.
        engine::Vector3 normal;

        Quad ToQuad(engine::Vector2 uv) const;
    };

    struct QuickMesh
    {
        std::vector<engine::Vector3> verts;
        std::vector<engine::Vector3> norms;
        std::vector<engine::Vector2> uvs;
        std::vector<int> tris;

        void AddQuad(const Quad& q);
        /// Centres the vertices on the grid in x and z and scales them by the model scale.
        void FollowGrid(const Data& grid);
        engine::Mesh* ToMesh() const;
    };

    GMGMeshBuilder() = delete;

    static engine::Mesh* Build(const Data& data);
    static std::vector<Region> GetRegions(const Data& data);
    static std::vector<Edge> GetRegionEdges(const std::vector<Region>& regions);
    static std::optional<Edge> TryCreateEdge(const Region& r1, const Region& r2);
    static std::vector<Edge> GetOuterEdges(const Data& data);
    static void AddOuterEdges(const Data& data, engine::Vector3Int slotOrigin, engine::Vector3Int posOffset,
                              engine::Vector3Int direction, engine::Vector3 normal, std::vector<Edge>& edges);
};

} // namespace TamselExtra::GridMeshGround
