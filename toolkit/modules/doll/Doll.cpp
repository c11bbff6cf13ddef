/*
 * Collects the bones of a ragdoll and works on them as a group: sharing out mass, applying forces,
 * and placing, tweening or driving them into named poses. FindBodyparts fills the bone list that
 * the other group operations walk, so it must be run again when bones are added or removed. Poses
 * come from the PoseHolder, and each pose part is matched to a bone by its PartName. SetToPose and
 * TweenToPose act on the transforms, while FollowPose only sets joint drives and targets and
 * leaves the motion to physics.
 */
#include "toolkit/modules/doll/Doll.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "toolkit/modules/doll/JointExtensions.h"
#include "toolkit/modules/doll/PartNameUtils.h"

namespace TamselExtra::Doll
{

void Doll::RegisterFields(engine::TypeBuilder<Doll>& t)
{
    t.Field("hip", &Doll::hip);
    t.Field("bodyparts", &Doll::bodyparts);
    t.Field("poseHolder", &Doll::poseHolder);
    t.Field("defaultDrive", &Doll::defaultDrive);
    t.Field("loosenDrive", &Doll::loosenDrive);
    t.Method("Reset", &Doll::Reset);
    t.Method("FindBodyparts", &Doll::FindBodyparts);
    t.Method("DistributeMass", &Doll::DistributeMass);
    t.Method("CorrectMassScales", &Doll::CorrectMassScales);
    t.Method("Loosen", &Doll::Loosen);
    t.Method("ClearVelocity", &Doll::ClearVelocity);
    t.Method("ClearFollowingPose", &Doll::ClearFollowingPose);
}

Bodypart* Doll::Find(PartName name) const
{
    // A linear search in list order: when two bones share a name, only the first receives pose
    // data. References that yield nothing are skipped.
    for (const auto& ref : bodyparts)
        if (Bodypart* b = ref.Get(); b && b->partName == name)
            return b;
    return nullptr;
}

void Doll::FindBodyparts()
{
    bodyparts.clear();
    hip = nullptr;
    if (!GetSceneObject())
        return;
    for (Bodypart* b : GetSceneObject()->GetComponentsInChildren<Bodypart>())
    {
        bodyparts.emplace_back(b);
        // This reads partName as it stands, so the bones must have been matched to their names
        // beforehand.
        if (!hip && b->partName == PartName::Hip)
            hip = b;
    }
}

void Doll::DistributeMass()
{
    // The total is summed before any mass is written, because the second loop overwrites the
    // values it is made of.
    float total = 0.f;
    std::vector<PartName> names;
    for (const auto& ref : bodyparts)
        if (Bodypart* b = ref.Get())
        {
            if (const engine::Rigidbody* body = b->rb.Get())
                total += body->Mass();
            names.push_back(b->partName);
        }
    const std::map<PartName, float> shares = PartNameUtils::GetNormalizedMasses(names);
    // Bodies of 3 and 2 on Hip and Head total 5; their table weights 1 and 0.25 give shares of 0.8
    // and 0.2, so they end at 4 and 1.
    for (const auto& ref : bodyparts)
        if (Bodypart* b = ref.Get())
            if (auto it = shares.find(b->partName); it != shares.end())
                if (engine::Rigidbody* body = b->rb.Get())
                    body->SetMass(total * it->second);
}

void Doll::CorrectMassScales()
{
    for (const auto& ref : bodyparts)
    {
        Bodypart* b = ref.Get();
        engine::ConfigurableJoint* j = b ? b->joint.Get() : nullptr;
        if (!j)
            continue;
        const engine::Rigidbody* own = b->rb.Get();
        const engine::Rigidbody* connected = j->ConnectedBody();
        j->SetMassScale(1.f);
        // The ratio uses the current masses, so this has to run again after DistributeMass. A bone
        // of 2 joined to a body of 8 gets 0.25; a joint with either body missing falls back to 1.
        j->SetConnectedMassScale(own && connected ? own->Mass() / connected->Mass() : 1.f);
    }
}

void Doll::Loosen()
{
    // followingPose stays set, so asking FollowPose for the same pose again does nothing and the
    // drives stay loose. Call ClearFollowingPose first to stiffen the doll into that pose again.
    for (const auto& ref : bodyparts)
        if (Bodypart* b = ref.Get())
            b->SetSlerpDrive(loosenDrive);
}

void Doll::Solidify(bool b)
{
    for (const auto& ref : bodyparts)
        if (Bodypart* part = ref.Get())
            part->Solidify(b);
}

void Doll::AddForce(engine::Vector3 force, engine::ForceMode mode, std::optional<engine::Vector3> position)
{
    for (const auto& ref : bodyparts)
        if (Bodypart* b = ref.Get())
            if (engine::Rigidbody* body = b->rb.Get())
            {
                // Each body receives the full force rather than a share: a force of 10 on three
                // bodies is applied three times. A given position is one point used for all of
                // them.
                if (position)
                    body->AddForceAtPosition(force, *position, mode);
                else
                    body->AddForce(force, mode);
            }
}

void Doll::SetVelocity(engine::Vector3 v)
{
    for (const auto& ref : bodyparts)
        if (Bodypart* b = ref.Get())
            if (engine::Rigidbody* body = b->rb.Get())
                body->SetVelocity(v);
}

void Doll::ClearVelocity()
{
    for (const auto& ref : bodyparts)
        if (Bodypart* b = ref.Get())
            if (engine::Rigidbody* body = b->rb.Get())
            {
                body->SetAngularVelocity({});
                body->SetVelocity({});
            }
}

const Pose* Doll::GetPose(std::string_view name, bool allowManual)
{
    PoseHolder* holder = poseHolder.Get();
    return holder ? holder->GetPose(name, allowManual) : nullptr;
}

const Pose* Doll::SetToPose(std::string_view poseName)
{
    const Pose* pose = GetPose(poseName, false);
    if (!pose)
        return nullptr;
    // Bones that the pose doesn't list stay where they are, and parts with no matching bone are
    // skipped.
    for (const PosePart& part : pose->parts)
        if (Bodypart* b = Find(part.part))
        {
            b->GetTransform()->SetLocalPosition(part.localPos);
            b->GetTransform()->SetLocalEulerAngles(part.localEul);
        }
    return pose;
}

const Pose* Doll::FollowPose(std::string_view poseName,
                             std::optional<Bodypart::CustomJointDrive> overrideDrive)
{
    const Pose* pose = GetPose(poseName, true);
    // Null means either that no such pose exists or that it is already being followed, so callers
    // can't take it as a failure. The comparison is by address, which works because PoseHolder
    // hands out the same pointer while a pose is cached.
    if (!pose || pose == followingPose)
        return nullptr;
    for (const PosePart& part : pose->parts)
    {
        Bodypart* b = Find(part.part);
        if (!b)
            continue;
        // Bones outside the pose keep their earlier drive, for example the loose one.
        b->SetSlerpDrive(overrideDrive.value_or(defaultDrive));
        engine::ConfigurableJoint* j = b->joint.Get();
        if (!j)
            continue;
        // A manual pose's localRot is already a joint target and is passed on unchanged. A sampled
        // one is a local bone rotation and must first be converted against the bone's rest
        // rotation. The part's localPos and localEul are not used when following.
        if (pose->isManual)
            j->SetTargetRotation(part.localRot);
        else
            JointExtensions::SetTargetRotation(j, part.localRot, b->startRotation);
    }
    followingPose = pose;
    return pose;
}

const Pose* Doll::TweenToPose(std::string_view poseName, float duration)
{
    const Pose* pose = GetPose(poseName, false);
    if (!pose)
        return nullptr;
    for (const PosePart& part : pose->parts)
        if (Bodypart* b = Find(part.part))
        {
            engine::Tweens::LocalMove(b->GetTransform(), part.localPos, duration);
            engine::Tweens::LocalRotate(b->GetTransform(), part.localEul, duration);
        }
    return pose;
}

} // namespace TamselExtra::Doll
