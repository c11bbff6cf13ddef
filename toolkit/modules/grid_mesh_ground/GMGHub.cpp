/*
 * Connects the ground's mesh components with its builder. The references come from content, from
 * GetComps, or from Setup, which also creates what is lacking. Built meshes then arrive through
 * SetMesh, which retires the previous built mesh and gives the new one to both the filter and the
 * collider.
 */
#include "toolkit/modules/grid_mesh_ground/GMGHub.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Mesh.h"
#include "toolkit/helpers/ObjectExtensions.h"
#include "toolkit/modules/grid_mesh_ground/GMGBuilder.h"

namespace TamselExtra::GridMeshGround
{
namespace
{
template <typename T> engine::Ref<T> Find(const engine::Component* self)
{
    T* found = nullptr;
    ObjectExtensions::AutoGet(self, found, ObjectExtensions::GetDir::Child);
    return engine::Ref<T>(found);
}
} // namespace

void GMGHub::RegisterFields(engine::TypeBuilder<GMGHub>& t)
{
    t.Field("mf", &GMGHub::mf);
    t.Field("mr", &GMGHub::mr);
    t.Field("mc", &GMGHub::mc);
    t.Field("builder", &GMGHub::builder);
    t.Method("GetComps", &GMGHub::GetComps);
    t.Method("Setup", &GMGHub::Setup);
}

void GMGHub::OnCreate()
{
    // Content sets the four before creation; only a hub added in code looks for them.
    if (!mf && !mr && !mc && !builder)
        GetComps();
}

void GMGHub::GetComps()
{
    mf = Find<engine::MeshFilter>(this);
    mr = Find<engine::MeshRenderer>(this);
    mc = Find<engine::MeshCollider>(this);
    builder = Find<GMGBuilder>(this);
}

void GMGHub::Setup()
{
    // Searching first lets Setup run again without adding duplicates, but it also replaces
    // references set by hand. One mesh component found is enough to skip creation, so the others
    // may stay empty.
    GetComps();
    if (!mf && !mr && !mc)
    {
        engine::Transform* root = ObjectExtensions::GetOrCreateChildTransform(GetTransform(), "root");
        engine::Transform* ground = ObjectExtensions::GetOrCreateChildTransform(root, "ground");
        engine::SceneObject* go = ground->GetSceneObject();
        mf = go->AddComponent<engine::MeshFilter>();
        mr = go->AddComponent<engine::MeshRenderer>();
        mc = go->AddComponent<engine::MeshCollider>();
    }
    // The builder goes on the hub's own object because GMGBuilder::hub() looks for its hub only
    // there.
    if (!builder)
        builder = GetSceneObject()->AddComponent<GMGBuilder>();
}

void GMGHub::SetMesh(engine::Mesh* m)
{
    engine::MeshFilter* filter = mf.Get();
    engine::MeshCollider* collider = mc.Get();
    // The filter decides which mesh counts as shown; the collider is asked only when the filter is
    // absent or has none.
    engine::Mesh* shown = filter ? filter->SharedMesh() : nullptr;
    if (!shown && collider)
        shown = collider->SharedMesh();
    // Passing the current mesh again must not destroy it, since it is assigned just below. The
    // name test spares meshes that lack the builder's prefix.
    if (GMGBuilder::IsMeshFromBuilder(shown) && shown != m)
        engine::Object::DestroyImmediate(shown);
    if (filter)
        filter->SetSharedMesh(m);
    if (collider)
        collider->SetSharedMesh(m);
}

} // namespace TamselExtra::GridMeshGround
