/*
 * Converts a wanted bone rotation into the value a configurable joint takes as its target, which
 * is expressed in the joint's own axes and relative to the rest rotation. SetTargetRotation picks
 * the world or local form from the joint's setting, and both forms end in
 * SetTargetRotationInternal, which does the maths.
 */
#include "toolkit/modules/doll/JointExtensions.h"

#include "engine/core/Console.h"
#include "engine/object/Transform.h"
#include "engine/physics/ConfigurableJoint.h"

namespace TamselExtra::Doll
{

void JointExtensions::SetTargetRotation(engine::ConfigurableJoint* joint, engine::Quaternion targetRotation,
                                        engine::Quaternion startRotation)
{
    if (!engine::IsAlive(joint))
        return;
    if (joint->ConfiguredInWorldSpace())
        SetTargetRotationWorld(joint, targetRotation, startRotation);
    else
        SetTargetRotationLocal(joint, targetRotation, startRotation);
}

void JointExtensions::SetTargetRotationWorld(engine::ConfigurableJoint* joint,
                                             engine::Quaternion targetRotation,
                                             engine::Quaternion startRotation)
{
    if (!engine::IsAlive(joint))
        return;
    if (!joint->ConfiguredInWorldSpace())
        engine::Console::LogError(
            "SetTargetRotation must be used with joints that are configured in world space. "
            "For local space joints, use SetTargetRotationLocal.");
    // The space passed on follows the method called, not the joint's setting, so a mismatched
    // joint still has its target taken out of the parent's space.
    SetTargetRotationInternal(joint, targetRotation, startRotation, Space::World);
}

void JointExtensions::SetTargetRotationLocal(engine::ConfigurableJoint* joint,
                                             engine::Quaternion targetRotation,
                                             engine::Quaternion startRotation)
{
    if (!engine::IsAlive(joint))
        return;
    if (joint->ConfiguredInWorldSpace())
        engine::Console::LogError(
            "SetTargetRotationLocal should not be used with joints that are configured in "
            "world space. For world space joints, use SetTargetRotation.");
    SetTargetRotationInternal(joint, targetRotation, startRotation, Space::Local);
}

void JointExtensions::SetTargetRotationInternal(engine::ConfigurableJoint* joint,
                                                engine::Quaternion targetRotation,
                                                engine::Quaternion startRotation, Space space)
{
    using engine::Quaternion;
    using engine::Vector3;
    if (!engine::IsAlive(joint))
        return;
    const Vector3 right = joint->Axis();
    const Vector3 forward = Vector3::Cross(right, joint->SecondaryAxis()).Normalized();
    // Up is derived again so that the frame is perpendicular even if the secondary axis is not.
    // Axis (1,0,0) with secondary (1,1,0) gives forward (0,0,1) and up (0,1,0). The two axes must
    // not be parallel, as their cross product would then be zero.
    const Vector3 up = Vector3::Cross(forward, right).Normalized();
    const Quaternion w = Quaternion::LookRotation(forward, up);
    if (space == Space::World)
    {
        const engine::Transform* t = joint->GetTransform();
        const engine::Transform* parent = t ? t->Parent() : nullptr;
        // Only the target is converted; startRotation is used as passed and so has to be relative
        // to the parent already. Without a parent, world and local rotation are the same.
        if (parent)
            targetRotation = Quaternion::Inverse(parent->Rotation()) * targetRotation;
    }
    // The order matters because quaternion products do not commute. When target equals start, the
    // middle pair cancels and the result is the identity, meaning the joint rests at its starting
    // rotation.
    joint->SetTargetRotation(Quaternion::Inverse(w) * Quaternion::Inverse(targetRotation) * startRotation *
                             w);
}

} // namespace TamselExtra::Doll
