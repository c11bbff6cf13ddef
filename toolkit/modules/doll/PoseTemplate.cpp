/*
 * Samples a pose from an animation clip by posing a temporary copy of the model and reading the
 * local transforms of its bones. CreateFromAnimation makes the copy, applies the clip and hands it
 * to CreateFromInstant, which keeps the bones that are enabled, active and allowed by the mask.
 */
#include "toolkit/modules/doll/PoseTemplate.h"

#include "engine/content/Templates.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "toolkit/helpers/ObjectExtensions.h"
#include "toolkit/modules/doll/Bodypart.h"

namespace TamselExtra::Doll
{
namespace
{
// Active within the model: every object from the bone up to the root is switched on (the model
// itself may be an inactive template).
bool ActiveBelow(const engine::Transform* bone, const engine::Transform* root)
{
    // The root is not tested, so a bone on the root itself counts as active.
    for (const engine::Transform* t = bone; t && t != root; t = t->Parent())
        if (!t->GetSceneObject() || !t->GetSceneObject()->ActiveSelf())
            return false;
    return true;
}
} // namespace

void PoseTemplate::RegisterFields(engine::TypeBuilder<PoseTemplate>& t)
{
    t.Field("name", &PoseTemplate::name);
    t.Field("clip", &PoseTemplate::clip);
    t.Field("mask", &PoseTemplate::mask);
    t.Field("time", &PoseTemplate::time);
    t.Field("normalizedTime", &PoseTemplate::normalizedTime);
}

Pose PoseTemplate::CreateFromAnimation(engine::SceneObject* go) const
{
    if (!engine::IsAlive(go))
        return Pose{name, false, {}};
    engine::SceneObject* copy = engine::Templates::Instantiate(*go, go->GetTransform()->Parent());
    if (!copy)
        return Pose{name, false, {}};
    // Without a clip the copy keeps the model's current pose, and that is what gets read.
    if (const engine::AnimationClipAsset* asset = clip.Get())
    {
        const engine::AnimationClip& c = *asset->Clip();
        // With normalizedTime, time is a fraction of the clip: 0.5 of a 2 second clip samples at 1
        // second.
        c.SampleAnimation(*copy, normalizedTime ? time * c.Length() : time);
    }
    // The pose must be read before the copy is destroyed; it holds plain values, so it outlives
    // the copy.
    Pose pose = CreateFromInstant(copy);
    if (engine::Application::IsPlaying())
        engine::Object::Destroy(copy);
    else
        engine::Object::DestroyImmediate(copy);
    return pose;
}

Pose PoseTemplate::CreateFromInstant(engine::SceneObject* go) const
{
    Pose pose{name, false, {}};
    if (!engine::IsAlive(go))
        return pose;
    const engine::Transform* root = go->GetTransform();
    // Inactive objects are included because a copy of an inactive model would otherwise yield no
    // bones; ActiveBelow then drops those switched off inside it.
    for (Bodypart* b : go->GetComponentsInChildren<Bodypart>(true))
    {
        const engine::Transform* t = b->GetTransform();
        if (!b->Enabled() || !ActiveBelow(t, root) || !IsAllowed(root, t))
            continue;
        // The values follow the member order of PosePart, so reordering that struct means changing
        // this line.
        pose.parts.push_back({b->partName, t->LocalPosition(), t->LocalEulerAngles(), t->LocalRotation()});
    }
    return pose;
}

bool PoseTemplate::IsAllowed(const engine::Transform* root, const engine::Transform* target) const
{
    const engine::AvatarMask* m = mask.Get();
    if (!m)
        return true;
    const std::optional<std::string> path = ObjectExtensions::GetPathFrom(target, root, false);
    if (!path || path->find_first_not_of(" \t\r\n") == std::string::npos)
        return true;
    // The first entry with this path decides. A path the mask does not list is allowed, so a mask
    // only excludes bones it names as inactive.
    for (const engine::AvatarMask::Entry& e : m->entries)
        if (e.path == *path)
            return e.active;
    return true;
}

} // namespace TamselExtra::Doll
