/*
 * Keeps a wire's skinned mesh and collider in step with the bones that shape it.
 * SetWireBonePosition only moves a bone; UpdateWire has to follow, and it recomputes the centre
 * and normal, turns each bone towards the next and rebakes the collider, in that order because the
 * aiming needs the centre and the bake needs the turned bones. The collider's mesh is a baked copy
 * that this component owns, replaces at each rebake and destroys at its own end. One authoring
 * flag, shared by all wires, decides whether UpdateWire also records the bone poses.
 */
#include "crafting/wire/WireController.h"

#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

using engine::Vector3;

namespace
{
// A function-local static is initialised on the first call, so the flag reads false until
// SetAuthoring changes it, whichever caller comes first.
bool& Authoring()
{
    static bool authoring = false;
    return authoring;
}
} // namespace

void WireController::BoneItem::RegisterFields(engine::TypeBuilder<BoneItem>& t)
{
    t.Field("m_localPosition", &BoneItem::m_localPosition);
    t.Field("m_worldForward", &BoneItem::m_worldForward);
    t.Field("m_worldUp", &BoneItem::m_worldUp);
}

void WireController::RegisterFields(engine::TypeBuilder<WireController>& t)
{
    t.Field("m_pushedWirePrefab", &WireController::m_pushedWirePrefab);
    t.Field("m_bones", &WireController::m_bones);
    t.Field("m_additionalRotation", &WireController::m_additionalRotation);
    t.Field("m_meshRenderer", &WireController::m_meshRenderer);
    t.Field("m_collider", &WireController::m_collider);
    t.Field("m_localCenter", &WireController::m_localCenter);
    t.Field("m_forwardVector", &WireController::m_forwardVector);
    t.Field("m_boneItems", &WireController::m_boneItems);
}

void WireController::SetAuthoring(bool authoring)
{
    Authoring() = authoring;
}
bool WireController::IsAuthoring()
{
    return Authoring();
}

void WireController::OnCreate()
{
    UpdateCollider();
}

void WireController::OnDestroy()
{
    if (m_bakedMesh)
        engine::Object::Destroy(m_bakedMesh.Get());
}

// Missing bones stay in the result as null, which keeps its indices equal to those of m_bones;
// callers have to check each pointer.
std::vector<engine::Transform*> WireController::Bones() const
{
    std::vector<engine::Transform*> bones;
    bones.reserve(m_bones.size());
    for (const auto& bone : m_bones)
        bones.push_back(bone.Get());
    return bones;
}

engine::Material* WireController::SharedMaterial() const
{
    return m_meshRenderer ? m_meshRenderer->SharedMaterial() : nullptr;
}

void WireController::SetSharedMaterial(engine::Material* material)
{
    if (m_meshRenderer)
        m_meshRenderer->SetSharedMaterial(material);
}

Vector3 WireController::ForwardVector() const
{
    return GetTransform()->TransformDirection(m_forwardVector);
}

bool WireController::IsConvex() const
{
    return m_collider && m_collider->Convex();
}

void WireController::SetIsConvex(bool convex)
{
    if (m_collider)
        m_collider->SetConvex(convex);
}

void WireController::SetWireBonePosition(Vector3 worldPos, int index)
{
    if (index < 0 || index >= static_cast<int>(m_bones.size()) || !m_bones[static_cast<size_t>(index)])
        return;
    m_bones[static_cast<size_t>(index)]->SetPosition(worldPos);
}

// Sums the unit cross products of neighbouring bones and negates the result. For bones at (1,0,0),
// (0,0,1) and (-1,0,0) both pairs give (0,-1,0), so the forward vector becomes (0,1,0). Both
// results are in local space; ForwardVector and UpdateWire convert them to world space.
void WireController::UpdateNormal()
{
    const std::vector<engine::Transform*> bones = Bones();
    if (bones.empty())
        return;
    Vector3 sum;
    for (engine::Transform* bone : bones)
        if (bone)
            sum += bone->LocalPosition();
    m_localCenter = sum / static_cast<float>(bones.size());
    // The cross products of the bones' own local positions, as the wires were authored with.
    Vector3 normals;
    for (size_t i = 0; i + 1 < bones.size(); ++i)
        if (bones[i] && bones[i + 1])
            normals += Vector3::Cross(bones[i]->LocalPosition(), bones[i + 1]->LocalPosition()).Normalized();
    m_forwardVector = -normals.Normalized();
}

void WireController::UpdateWire()
{
    UpdateNormal();
    // Outside authoring the recorded poses are neither cleared here nor appended to below, so the
    // stored ones survive.
    if (Authoring())
        m_boneItems.clear();
    const std::vector<engine::Transform*> bones = Bones();
    const Vector3 worldCentre = GetTransform()->TransformPoint(m_localCenter);
    const auto aim = [&](engine::Transform* bone, engine::Transform* next, Vector3 up)
    {
        if (!bone || !next)
            return;
        // The extra rotation has to come after LookAt, which sets the whole rotation and would
        // discard it; Self space applies it about the bone's freshly aimed axes.
        bone->LookAt(*next, up);
        bone->Rotate(m_additionalRotation, engine::Space::Self);
        if (Authoring())
            m_boneItems.push_back({bone->LocalPosition(), bone->Forward(), bone->Up()});
    };
    // Written as i + 1 < size because size() - 1 would wrap around to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < bones.size(); ++i)
        if (bones[i])
            aim(bones[i], bones[i + 1], bones[i]->Position() - worldCentre);
    // The closing bone takes its up the way every other bone does: its own position from the centre.
    if (bones.size() > 1 && bones.back() && bones.front())
        aim(bones.back(), bones.front(), bones.back()->Position() - worldCentre);
    UpdateCollider();
}

void WireController::UpdateCollider()
{
    if (!m_meshRenderer || !m_collider || !m_meshRenderer->SharedMesh())
        return;
    engine::Mesh* baked = engine::Mesh::Create();
    m_meshRenderer->BakeMesh(*baked);
    m_collider->SetSharedMesh(nullptr);
    m_collider->SetSharedMesh(baked);
    m_collider->SetConvex(true);
    // The old bake is destroyed only now, when the collider already holds the new one and no
    // longer refers to it.
    if (m_bakedMesh)
        engine::Object::Destroy(m_bakedMesh.Get());
    m_bakedMesh = baked;
}
