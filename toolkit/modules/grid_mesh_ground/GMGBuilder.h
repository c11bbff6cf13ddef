#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string_view>
#include <vector>

namespace engine
{
class Mesh;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra::GridMeshGround
{

class GMGHub;

/// Owns a stepped ground's height grid and builds its mesh into the hub on the same object.
class GMGBuilder : public engine::Component
{
  public:
    /// Prefix of the names of built meshes ("gmg-temp-" + running time).
    static constexpr std::string_view TempPrefix = "gmg-temp-";

    /// A grid of square slots with whole-number heights: slots are (x, height, z).
    struct Data
    {
        int defaultHeight = 1;
        /// x and z: slots along each axis; y: the highest allowed height.
        engine::Vector3Int gridSize{10, 2, 10};
        engine::Vector3 modelScale{1.f, 1.f, 1.f};
        /// Stored and cloned; the build always adds the outer walls.
        bool hasOuterEdge = true;
        /// Recorded slots, (x, height, z).
        std::vector<engine::Vector3Int> heights;

        engine::Bounds FlatTopBounds() const;
        bool AreAllSlotsModified() const;
        /// The largest recorded height (defaultHeight when nothing is recorded); with unrecorded slots
        /// left, at least defaultHeight.
        int GetMaxHeight() const;
        int GetHeight(int x, int z) const;
        int GetHeight(engine::Vector2Int v) const { return GetHeight(v.x, v.y); }
        int GetHeight(engine::Vector3Int v) const { return GetHeight(v.x, v.z); }
        void SetHeight(int x, int z, int h);
        void SetHeight(engine::Vector2Int v, int h) { SetHeight(v.x, v.y, h); }
        void SetHeight(engine::Vector3Int v) { SetHeight(v.x, v.z, v.y); }
        bool IsInGrid(engine::Vector3Int v, bool includeFarEnd = false) const;
        Data Clone() const { return *this; }

        static void RegisterFields(engine::TypeBuilder<Data>& t);
    };

    Data data;

    /// The hub on the same object (cached while alive).
    GMGHub* hub();
    /// Builds the mesh and hands it to the hub; null (logged) without a hub.
    engine::Mesh* Build();
    /// The mesh of the data, named "gmg-temp-" + the running time.
    engine::Mesh* CreateMesh() const;
    static bool IsMeshFromBuilder(const engine::Mesh* mesh);

    static void RegisterFields(engine::TypeBuilder<GMGBuilder>& t);

  private:
    engine::Ref<GMGHub> m_hub;
};

} // namespace TamselExtra::GridMeshGround
