/*
 * Keeps a ground's slot heights as a sparse list of records over a default and turns them into a
 * mesh. Reads go through GetHeight, which falls back to the default for a slot without a record,
 * and SetHeight keeps at most one record per slot. Build finds the hub, has GMGMeshBuilder make
 * the mesh, and passes it to GMGHub::SetMesh. The name given in CreateMesh later tells the hub
 * that it may destroy that mesh.
 */
#include "toolkit/modules/grid_mesh_ground/GMGBuilder.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/time/Time.h"
#include "toolkit/modules/grid_mesh_ground/GMGHub.h"
#include "toolkit/modules/grid_mesh_ground/GMGMeshBuilder.h"

#include <algorithm>

namespace TamselExtra::GridMeshGround
{

void GMGBuilder::Data::RegisterFields(engine::TypeBuilder<Data>& t)
{
    t.Field("defaultHeight", &Data::defaultHeight);
    t.Field("gridSize", &Data::gridSize);
    t.Field("modelScale", &Data::modelScale);
    t.Field("hasOuterEdge", &Data::hasOuterEdge);
    t.Field("heights", &Data::heights);
}

void GMGBuilder::RegisterFields(engine::TypeBuilder<GMGBuilder>& t)
{
    t.Field("data", &GMGBuilder::data);
    t.Method("Build", &GMGBuilder::Build);
}

engine::Bounds GMGBuilder::Data::FlatTopBounds() const
{
    return engine::Bounds(
        {0.f, static_cast<float>(gridSize.y), 0.f},
        {static_cast<float>(gridSize.x) * modelScale.x, 0.f, static_cast<float>(gridSize.z) * modelScale.z});
}

bool GMGBuilder::Data::AreAllSlotsModified() const
{
    // Compares counts only, so it relies on one record per slot. The product is widened first so
    // that large grids do not overflow int.
    return static_cast<long long>(heights.size()) == static_cast<long long>(gridSize.x) * gridSize.z;
}

int GMGBuilder::Data::GetMaxHeight() const
{
    if (heights.empty())
        return defaultHeight;
    int best = heights.front().y;
    for (const engine::Vector3Int& h : heights)
        best = std::max(best, h.y);
    // With default 1 and a single record of height 0, best is 0 but the unrecorded slots still
    // stand at 1, so the result is 1.
    return AreAllSlotsModified() ? best : std::max(best, defaultHeight);
}

int GMGBuilder::Data::GetHeight(int x, int z) const
{
    // The inner max keeps the clamp's upper bound from falling below its lower one when gridSize.y
    // is negative.
    for (const engine::Vector3Int& h : heights)
        if (h.x == x && h.z == z)
            return std::clamp(h.y, 0, std::max(0, gridSize.y));
    return std::max(defaultHeight, 0);
}

void GMGBuilder::Data::SetHeight(int x, int z, int h)
{
    // Erasing first keeps the slot's record unique; a negative h stops here, which returns the
    // slot to the default. With gridSize.y 2, SetHeight(3, 4, 7) stores (3, 2, 4).
    std::erase_if(heights, [&](const engine::Vector3Int& v) { return v.x == x && v.z == z; });
    if (h >= 0)
        heights.push_back({x, std::clamp(h, 0, std::max(0, gridSize.y)), z});
}

bool GMGBuilder::Data::IsInGrid(engine::Vector3Int v, bool includeFarEnd) const
{
    // The far end admits corner positions as well as slots: a width of 10 accepts x from 0 to 9,
    // or to 10 with it. The height in v.y is not looked at.
    const int extra = includeFarEnd ? 1 : 0;
    return v.x >= 0 && v.x < gridSize.x + extra && v.z >= 0 && v.z < gridSize.z + extra;
}

GMGHub* GMGBuilder::hub()
{
    if (GMGHub* alive = m_hub.Get())
        return alive;
    m_hub = GetSceneObject() ? GetSceneObject()->GetComponent<GMGHub>() : nullptr;
    return m_hub.Get();
}

engine::Mesh* GMGBuilder::Build()
{
    GMGHub* h = hub();
    if (!h)
    {
        engine::Console::Log("No GMGHub");
        return nullptr;
    }
    engine::Mesh* mesh = CreateMesh();
    h->SetMesh(mesh);
    return mesh;
}

engine::Mesh* GMGBuilder::CreateMesh() const
{
    engine::Mesh* mesh = GMGMeshBuilder::Build(data);
    mesh->SetName(std::string(TempPrefix) + engine::ToText(engine::Time::TimeSinceStart()));
    return mesh;
}

bool GMGBuilder::IsMeshFromBuilder(const engine::Mesh* mesh)
{
    return engine::IsAlive(mesh) && mesh->Name().starts_with(TempPrefix);
}

} // namespace TamselExtra::GridMeshGround
