/*
 * Publishes the physics enums and component classes to the TypeRegistry under text names.
 * RegisterPhysicsTypes does it all in one call, enums first and classes after, each class together
 * with the class it derives from. No state is kept here; the registry holds the result.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine
{

// A new collider or joint kind needs its own line here, with the direct base as the second
// template argument. Each string has to be spelled like its enumerator or class, because nothing
// in this function checks that the two agree.
void RegisterPhysicsTypes()
{
    TypeRegistry::RegisterEnum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                                        {"Acceleration", ForceMode::Acceleration},
                                                        {"Impulse", ForceMode::Impulse},
                                                        {"VelocityChange", ForceMode::VelocityChange}});
    // These values are bits, which Rigidbody::SetConstraints tests one by one and
    // SetFreezeRotation joins with | and &. This is the only one of the four enums registered with
    // the extra true argument.
    TypeRegistry::RegisterEnum<RigidbodyConstraints>(
        "RigidbodyConstraints",
        {{"None", RigidbodyConstraints::None},
         {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
         {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
         {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
         {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
         {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
         {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
         {"FreezePosition", RigidbodyConstraints::FreezePosition},
         {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
         {"FreezeAll", RigidbodyConstraints::FreezeAll}},
        true);
    TypeRegistry::RegisterEnum<CollisionDetectionMode>(
        "CollisionDetectionMode", {{"Discrete", CollisionDetectionMode::Discrete},
                                   {"Continuous", CollisionDetectionMode::Continuous},
                                   {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                                   {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
    TypeRegistry::RegisterEnum<ConfigurableJointMotion>("ConfigurableJointMotion",
                                                        {{"Locked", ConfigurableJointMotion::Locked},
                                                         {"Limited", ConfigurableJointMotion::Limited},
                                                         {"Free", ConfigurableJointMotion::Free}});
    // Collider and Joint are entered ahead of the classes that name them as base, so a base
    // defined here is already known when its derived types arrive. Keep that order when adding
    // types.
    TypeRegistry::Register<Rigidbody, Component>("Rigidbody");
    TypeRegistry::Register<Collider, Component>("Collider");
    TypeRegistry::Register<BoxCollider, Collider>("BoxCollider");
    TypeRegistry::Register<SphereCollider, Collider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider, Collider>("CapsuleCollider");
    TypeRegistry::Register<MeshCollider, Collider>("MeshCollider");
    TypeRegistry::Register<Joint, Component>("Joint");
    TypeRegistry::Register<FixedJoint, Joint>("FixedJoint");
    TypeRegistry::Register<HingeJoint, Joint>("HingeJoint");
    TypeRegistry::Register<ConfigurableJoint, Joint>("ConfigurableJoint");
}

} // namespace engine
