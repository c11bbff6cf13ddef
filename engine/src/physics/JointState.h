#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <memory>

namespace engine
{

class PhysicsWorld;
class Rigidbody;

/// Simulation state of one joint.
struct JointState
{
    bool registered = false;
    bool dirty = true;       // rebuild from the current poses
    bool drivesDirty = true; // re-apply limits, springs, motors
    bool broken = false;
    bool warnedNoBody = false;
    std::unique_ptr<btTypedConstraint> constraint;
    /// The constraint as a six-axis one (fixed and configurable joints), or null.
    btGeneric6DofSpring2Constraint* SixAxis() const
    {
        return dynamic_cast<btGeneric6DofSpring2Constraint*>(constraint.get());
    }
    /// The constraint as a hinge, or null.
    btHingeConstraint* Hinge() const { return dynamic_cast<btHingeConstraint*>(constraint.get()); }
    PhysicsWorld* world = nullptr;
    Rigidbody* ownBody = nullptr;
    Rigidbody* otherBody = nullptr;
};

} // namespace engine
