/*
 * Holds one ragdoll bone's body, joint and collider, works out from its object's name which bone
 * it is, and applies drive, mass and kinematic changes through those references. Reset refills the
 * references and ends in TryMatchPart; the other methods read them and skip what is missing. The
 * local rotation stored by OnCreate is the rest rotation that Doll::FollowPose measures sampled
 * poses against.
 */
#include "toolkit/modules/doll/Bodypart.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "toolkit/helpers/ObjectExtensions.h"
#include "toolkit/helpers/StringUtils.h"
#include "toolkit/modules/doll/PartNameUtils.h"

#include <limits>

namespace TamselExtra::Doll
{

void Bodypart::CustomJointDrive::RegisterFields(engine::TypeBuilder<CustomJointDrive>& t)
{
    t.Field("spring", &CustomJointDrive::spring);
    t.Field("damp", &CustomJointDrive::damp);
    t.Field("maxForce", &CustomJointDrive::maxForce);
}

void Bodypart::RegisterFields(engine::TypeBuilder<Bodypart>& t)
{
    t.Field("rb", &Bodypart::rb);
    t.Field("joint", &Bodypart::joint);
    t.Field("col", &Bodypart::col);
    t.Field("partName", &Bodypart::partName);
    t.Method("Reset", &Bodypart::Reset);
    t.Method("TryMatchPart", &Bodypart::TryMatchPart);
}

void Bodypart::OnCreate()
{
    if (const engine::Transform* t = GetTransform())
    {
        // These must be read before anything moves the bone, or joint targets would be computed
        // from the wrong rest rotation.
        startPosition = t->LocalPosition();
        startRotation = t->LocalRotation();
    }
}

void Bodypart::Reset()
{
    engine::Rigidbody* body = nullptr;
    engine::ConfigurableJoint* j = nullptr;
    engine::Collider* c = nullptr;
    ObjectExtensions::AutoGet(this, body, ObjectExtensions::GetDir::Self);
    ObjectExtensions::AutoGet(this, j, ObjectExtensions::GetDir::Self);
    ObjectExtensions::AutoGet(this, c, ObjectExtensions::GetDir::Child);
    rb = body;
    joint = j;
    col = c;
    TryMatchPart();
}

void Bodypart::TryMatchPart()
{
    const engine::SceneObject* go = GetSceneObject();
    if (!go)
        return;
    const std::string& name = go->Name();
    const size_t cut = name.find('_');
    // "Rig_LeftArm" is compared as "LeftArm", and a name without an underscore is compared whole.
    // The view points into name, so it copies nothing.
    const std::string_view wanted =
        cut == std::string::npos ? std::string_view(name) : std::string_view(name).substr(cut + 1);
    int best = std::numeric_limits<int>::max();
    for (int i = 0; i < PartNameCount; ++i)
    {
        const int d =
            StringUtils::LevenshteinDistance(wanted, PartNameUtils::ToString(static_cast<PartName>(i)));
        // The strict comparison keeps the earlier name on a tie: "Spine3" is one edit from Spine,
        // Spine1 and Spine2, and ends as Spine.
        if (d < best)
        {
            best = d;
            partName = static_cast<PartName>(i);
        }
    }
}

void Bodypart::SetSlerpDrive(const CustomJointDrive& drive)
{
    engine::ConfigurableJoint* j = joint.Get();
    if (!j)
        return;
    // Starting from the joint's present drive keeps any setting other than the three written
    // below.
    engine::JointDrive d = j->SlerpDrive();
    d.positionSpring = drive.spring;
    d.positionDamper = drive.damp;
    d.maximumForce = drive.maxForce;
    j->SetSlerpDrive(d);
}

float Bodypart::CalculateMass(bool includeSelf, bool includeChild) const
{
    float mass = 0.f;
    const engine::Rigidbody* own = rb.Get();
    if (includeChild && own && GetSceneObject())
        for (Bodypart* b : GetSceneObject()->GetComponentsInChildren<Bodypart>())
        {
            const engine::ConfigurableJoint* j = b->joint.Get();
            // Only bones jointed directly to this body count here; deeper ones are reached through
            // the recursion.
            if (b == this || !j || j->ConnectedBody() != own)
                continue;
            if (const engine::Rigidbody* body = b->rb.Get())
                mass += body->Mass() * j->MassScale();
            // The child's own mass is already added, scaled by its joint, so the recursion leaves
            // it out. With own mass 4, a child of 2 at scale 0.5 and a grandchild of 1 at scale 1,
            // the result including self is 1 + 1 + 4 = 6.
            mass += b->CalculateMass(false, true);
        }
    if (includeSelf && own)
        mass += own->Mass();
    return mass;
}

void Bodypart::Solidify(bool b)
{
    if (engine::Rigidbody* body = rb.Get())
        body->SetIsKinematic(b);
}

} // namespace TamselExtra::Doll
