#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

#include <memory>

namespace engine
{

class TypeInfo;
template <typename T> class TypeBuilder;
struct BodyState;

/// How a force argument is applied.
enum class ForceMode
{
    Force,         ///< newtons, spread over the next step (mass matters)
    Acceleration,  ///< metres per second squared over the next step (mass ignored)
    Impulse,       ///< newton-seconds, at once (mass matters)
    VelocityChange ///< metres per second, at once (mass ignored)
};

/// Axes a rigid body may not move or turn along, in world space; combine with |.
enum class RigidbodyConstraints : int
{
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation
};
/// Union of two constraint sets.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
/// Intersection of two constraint sets.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

/// How hard the simulation tries not to let a fast body pass through thin colliders.
enum class CollisionDetectionMode
{
    Discrete,             ///< poses are tested once per step
    Continuous,           ///< swept tests between steps
    ContinuousDynamic,    ///< same as Continuous here
    ContinuousSpeculative ///< same as Continuous here
};

/// A simulated body: the colliders on its object and on children without a nearer body move with it.
/// Dynamic bodies are moved by the simulation and write their pose to the transform after each step;
/// a transform moved by code between steps teleports the body. Kinematic bodies follow their transform
/// (read before each step) and push dynamic bodies. The centre of mass is the volume-weighted centre
/// of the attached colliders. Drag divides the velocity by (1 + drag x step) each step. A body falls
/// asleep after 2 s below 0.1 m/s and 0.1 rad/s; forces and velocity changes wake it.
class Rigidbody : public Component
{
  public:
    Rigidbody();
    ~Rigidbody() override;

    /// Mass in kilograms (default 1); values not above zero or non-finite are refused with an error line.
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    /// Linear drag per second (default 0); negative or non-finite values are refused.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    /// Angular drag per second (default 0.05); negative or non-finite values are refused.
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    /// Whether world gravity pulls the body (default true).
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool use);
    /// Kinematic bodies are moved by their transform only (default false). Takes effect at once.
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    /// Frozen axes (default none).
    RigidbodyConstraints Constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// True when every rotation axis is frozen; setting it adds or removes the three rotation freezes.
    bool FreezeRotation() const;
    void SetFreezeRotation(bool freeze);
    /// Collision detection mode (default Discrete).
    CollisionDetectionMode DetectionMode() const { return m_collisionDetectionMode; }
    void SetDetectionMode(CollisionDetectionMode mode);

    /// Linear velocity in metres per second (world space); non-finite values are refused.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Angular velocity in radians per second (world space); non-finite values are refused.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    /// World position of the body (its object's position, as of the last step or teleport).
    Vector3 Position() const;
    /// World rotation of the body.
    Quaternion Rotation() const;
    /// World centre of mass.
    Vector3 WorldCenterOfMass() const;

    /// Adds a force at the centre of mass (world space). Ignored on kinematic bodies; a non-finite force
    /// is logged and ignored.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque (world space; newton-metres for Force, else as the force modes).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point: the force at the centre plus the torque of its lever arm.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `position`: the magnitude falls linearly from `force` at the explosion
    /// centre to none at `radius`, measured to the body's centre of mass; a body farther than radius gets
    /// nothing (radius 0: full force at any distance). The direction runs from `position` moved down by
    /// `upwardsModifier` metres to the centre of mass (straight up when they coincide); applied at the
    /// centre of mass.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep at once (its velocities become zero).
    void Sleep();
    /// Wakes the body.
    void WakeUp();
    /// True while the body sleeps.
    bool IsSleeping() const;

    /// Registers the content fields.
    static void RegisterFields(TypeBuilder<Rigidbody>& type);

    /// Private simulation state (engine internals only).
    BodyState& State() const { return *m_state; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_collisionDetectionMode = CollisionDetectionMode::Discrete;
    std::unique_ptr<BodyState> m_state;
};

} // namespace engine
