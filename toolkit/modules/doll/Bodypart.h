#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "toolkit/modules/doll/PartName.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra::Doll
{

/// One physical bone of a ragdoll: its body, joint and collider, and which bone it is.
class Bodypart : public engine::Component
{
  public:
    struct CustomJointDrive
    {
        float spring = 0.f;
        float damp = 0.f;
        float maxForce = 0.f;

        static void RegisterFields(engine::TypeBuilder<CustomJointDrive>& t);
    };

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::ConfigurableJoint> joint;
    engine::Ref<engine::Collider> col;
    PartName partName = PartName::None;
    /// Local position and rotation when the bone was created.
    engine::Vector3 startPosition;
    engine::Quaternion startRotation = engine::Quaternion::Identity();

    /// The editor's reset: finds the body and joint on this object, the collider here or below, and
    /// the bone name.
    void Reset();
    /// The bone name nearest (edit distance) to the object's name after its first "_"; the earlier
    /// name on a tie.
    void TryMatchPart();
    void SetSlerpDrive(const CustomJointDrive& drive);
    /// Mass of the bones hanging on this one (each times its joint's mass scale, with what hangs on
    /// it), plus this bone's own with includeSelf.
    float CalculateMass(bool includeSelf, bool includeChild) const;
    /// Kinematic when b, dynamic otherwise.
    void Solidify(bool b);

    static void RegisterFields(engine::TypeBuilder<Bodypart>& t);

  protected:
    void OnCreate() override;
};

} // namespace TamselExtra::Doll
