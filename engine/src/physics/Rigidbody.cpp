/*
 * Implements the rigid body component on top of the Bullet body held in its BodyState. Setters
 * check their input and store it in the component's fields. Some only mark the state dirty, while
 * others call PhysicsSystem::EnsureBody and change the Bullet body at once. Forces act only on a
 * registered body that is not kinematic, and they wake it. Registration follows OnEnable and
 * OnDisable, and the destructor removes the body as well.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "physics/BodyState.h"
#include "physics/BulletMath.h"
#include "physics/PhysicsSystem.h"

#include <cmath>

namespace engine
{
namespace
{
// Always returns false, so a check can log and fail in one expression. A body without a scene
// object is logged with an empty name.
bool Refuse(const Rigidbody& b, std::string_view what)
{
    Console::LogError(Format("Rigidbody on '{0}': {1}; ignored",
                             b.GetSceneObject() ? b.GetSceneObject()->Name() : "", what));
    return false;
}

// The message is built only when the check fails, so valid input costs no formatting.
bool CheckFinite(const Rigidbody& b, const Vector3& v, std::string_view what)
{
    return bullet::IsFinite(v) || Refuse(b, Format("non-finite {0}", what));
}
} // namespace

// The back pointer lets code that holds only the PhysicsOwner find this component, as the
// collision filter does.
Rigidbody::Rigidbody() : m_state(std::make_unique<BodyState>())
{
    m_state->owner.body = this;
}

// OnDisable also calls Remove, so Remove has to accept a body that has already been taken out.
Rigidbody::~Rigidbody()
{
    PhysicsSystem::Remove(*this);
}

void Rigidbody::SetMass(float mass)
{
    // Written as a negated comparison so that NaN is refused too. After a refusal the old mass
    // stays.
    if (!(mass > 0.0f) || !std::isfinite(mass))
    {
        Refuse(*this, "mass must be finite and above zero");
        return;
    }
    m_mass = mass;
    // Only marked here; the next EnsureBody carries the new mass over to the Bullet body, so
    // several changes in a row cost one update.
    m_state->dirty = true;
}

void Rigidbody::SetDrag(float drag)
{
    // Zero is allowed here, unlike for mass, and means no drag.
    if (!(drag >= 0.0f) || !std::isfinite(drag))
    {
        Refuse(*this, "drag must be finite and not negative");
        return;
    }
    m_drag = drag;
}

void Rigidbody::SetAngularDrag(float drag)
{
    if (!(drag >= 0.0f) || !std::isfinite(drag))
    {
        Refuse(*this, "angular drag must be finite and not negative");
        return;
    }
    m_angularDrag = drag;
}

// Before registration only the field is stored.
void Rigidbody::SetUseGravity(bool use)
{
    m_useGravity = use;
    if (m_state->registered)
    {
        PhysicsSystem::EnsureBody(*this);
        btRigidBody& rb = *m_state->body;
        // The flag keeps the world from giving this body its gravity again later, while setGravity
        // changes the value in force now. Both are needed for the switch to last.
        rb.setFlags(use ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                        : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(use ? bullet::ToBt(PhysicsSystem::Config().gravity) : btVector3(0, 0, 0));
        // A sleeping body would otherwise hang in place after gravity is turned on.
        rb.activate(true);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    // Setting the same mode again must not reach the lines below, which would stop a moving body.
    if (kinematic == m_isKinematic)
        return;
    m_isKinematic = kinematic;
    m_state->dirty = true;
    if (m_state->registered)
    {
        // At once, so that a force right after the switch acts on the new mode.
        PhysicsSystem::EnsureBody(*this);
        m_state->body->setLinearVelocity(btVector3(0, 0, 0));
        m_state->body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    m_constraints = constraints;
    if (!m_state->registered)
        return;
    PhysicsSystem::EnsureBody(*this);
    const int c = static_cast<int>(constraints);
    // A set bit freezes its axis with a factor of 0. Bits 1 to 3 are the position axes x, y, z and
    // bits 4 to 6 the rotation axes, so a value of 4 gives a linear factor of (1, 0, 1).
    const auto factor = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
    btRigidBody& rb = *m_state->body;
    rb.setLinearFactor(btVector3(factor(1 << 1), factor(1 << 2), factor(1 << 3)));
    rb.setAngularFactor(btVector3(factor(1 << 4), factor(1 << 5), factor(1 << 6)));
    // Frozen axes stop at once rather than keep their last speed.
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    rb.activate(true);
}

bool Rigidbody::FreezeRotation() const
{
    // True only when all the rotation bits are set; a body frozen about one axis gives false.
    return (m_constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

// Changes the rotation bits alone, so frozen positions survive, and goes through SetConstraints so
// that the Bullet body follows.
void Rigidbody::SetFreezeRotation(bool freeze)
{
    const int rotation = static_cast<int>(RigidbodyConstraints::FreezeRotation);
    const int c = static_cast<int>(m_constraints);
    SetConstraints(static_cast<RigidbodyConstraints>(freeze ? c | rotation : c & ~rotation));
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode)
{
    m_collisionDetectionMode = mode;
    m_state->dirty = true;
}

Vector3 Rigidbody::Velocity() const
{
    return bullet::FromBt(m_state->body->getLinearVelocity());
}

// Input is checked before the kinematic test, so a non-finite value is logged for kinematic bodies
// too.
void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (!CheckFinite(*this, velocity, "velocity") || m_isKinematic)
        return;
    PhysicsSystem::EnsureBody(*this);
    // The linear factor drops frozen axes: (3, 5, 0) with y frozen becomes (3, 0, 0).
    m_state->body->setLinearVelocity(bullet::ToBt(velocity) * m_state->body->getLinearFactor());
    // Setting zero does not wake the body, so code that does this each frame lets it sleep.
    if (velocity.SqrMagnitude() > 0.0f)
        m_state->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const
{
    return bullet::FromBt(m_state->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity)
{
    if (!CheckFinite(*this, velocity, "angular velocity") || m_isKinematic)
        return;
    PhysicsSystem::EnsureBody(*this);
    // Frozen rotation axes are dropped here in the same way as frozen positions in SetVelocity.
    m_state->body->setAngularVelocity(bullet::ToBt(velocity) * m_state->body->getAngularFactor());
    if (velocity.SqrMagnitude() > 0.0f)
        m_state->body->activate(true);
}

// Read from the transform and not from the Bullet body, whose origin is the centre of mass.
Vector3 Rigidbody::Position() const
{
    return GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const
{
    return GetTransform()->Rotation();
}

Vector3 Rigidbody::WorldCenterOfMass() const
{
    // The centre is worked out lazily, so pending changes must be applied first; the cast is
    // needed because that updates the state of a const body.
    PhysicsSystem::EnsureBody(const_cast<Rigidbody&>(*this));
    return GetTransform()->Position() + GetTransform()->Rotation() * m_state->centerOfMass;
}

// With a mass of 2 and an input of 10, Force gives an acceleration of 5 and Acceleration one of
// 10. Impulse changes the speed by 5 and VelocityChange by 10. The two mass-free modes multiply by
// the mass to cancel Bullet's division by it.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (!CheckFinite(*this, force, "force") || m_isKinematic || !m_state->registered)
        return;
    PhysicsSystem::EnsureBody(*this);
    btRigidBody& rb = *m_state->body;
    const btVector3 f = bullet::ToBt(force);
    switch (mode)
    {
    case ForceMode::Force:
        rb.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        rb.applyCentralForce(f * m_mass);
        break;
    case ForceMode::Impulse:
        rb.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        rb.applyCentralImpulse(f * m_mass);
        break;
    }
    rb.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode)
{
    if (!CheckFinite(*this, force, "force"))
        return;
    // Turns the vector from the body's axes into world axes; AddForce then does the remaining
    // checks.
    AddForce(GetTransform()->Rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (!CheckFinite(*this, torque, "torque") || m_isKinematic || !m_state->registered)
        return;
    PhysicsSystem::EnsureBody(*this);
    btRigidBody& rb = *m_state->body;
    const btVector3 t = bullet::ToBt(torque);
    // The mass-free modes scale by the inertia so that they change the spin by the given amount.
    const auto byInertia = [&rb](const btVector3& v)
    {
        // Bullet keeps the inverse inertia along the body's own axes, so the vector is turned into
        // them, scaled and turned back. With an inverse inertia of 0.5, a wanted spin change of 3
        // becomes an impulse of 6, which Bullet turns back into 3. An axis with inverse inertia 0
        // cannot turn and yields 0 instead of a division by zero.
        btVector3 local = rb.getWorldTransform().getBasis().transpose() * v;
        const btVector3 inv = rb.getInvInertiaDiagLocal();
        local = btVector3(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                          inv.z() > 0 ? local.z() / inv.z() : 0);
        return rb.getWorldTransform().getBasis() * local;
    };
    switch (mode)
    {
    case ForceMode::Force:
        rb.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        rb.applyTorque(byInertia(t));
        break;
    case ForceMode::Impulse:
        rb.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rb.applyTorqueImpulse(byInertia(t));
        break;
    }
    rb.activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (!CheckFinite(*this, force, "force") || !CheckFinite(*this, position, "position"))
        return;
    if (m_isKinematic || !m_state->registered)
        return;
    PhysicsSystem::EnsureBody(*this);
    btRigidBody& rb = *m_state->body;
    // Bullet wants the arm from the centre of mass in world axes. An arm of (2, 0, 0) and a force
    // of (0, 10, 0) add a torque of (0, 0, 20) to the push.
    const btVector3 arm = bullet::ToBt(position) - rb.getCenterOfMassPosition();
    const btVector3 f = bullet::ToBt(force);
    switch (mode)
    {
    case ForceMode::Force:
        rb.applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        rb.applyForce(f * m_mass, arm);
        break;
    case ForceMode::Impulse:
        rb.applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        rb.applyImpulse(f * m_mass, arm);
        break;
    }
    rb.activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !CheckFinite(*this, position, "explosion position"))
    {
        Refuse(*this, "non-finite explosion force");
        return;
    }
    if (m_isKinematic || !m_state->registered)
        return;
    const Vector3 centre = WorldCenterOfMass();
    const float distance = (centre - position).Magnitude();
    // A radius of zero or less means no limit and no fall-off.
    if (radius > 0.0f && distance > radius)
        return;
    // Falls off linearly: at distance 4 of radius 10 the scale is 0.6, so a force of 100 pushes
    // with 60. At the edge it is 0.
    const float scale = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the origin tilts the push upwards without changing the fall-off, which uses the
    // real position. With the centre at (3, 0, 0), the explosion at the origin and a modifier of
    // 4, the direction is (0.6, 0.8, 0).
    Vector3 direction = (centre - (position - Vector3(0.0f, upwardsModifier, 0.0f))).Normalized();
    // A centre exactly at the lowered origin has no direction, so the push goes straight up.
    if (direction.SqrMagnitude() == 0.0f)
        direction = Vector3::Up();
    AddForce(direction * (force * scale), mode);
}

void Rigidbody::Sleep()
{
    if (!m_state->registered || m_isKinematic)
        return;
    // Pending changes are applied before the body is put to sleep, so they are not left to disturb
    // it afterwards.
    PhysicsSystem::EnsureBody(*this);
    btRigidBody& rb = *m_state->body;
    // The speeds are cleared so that the body does not resume its old motion when it wakes.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    if (!m_state->registered || m_isKinematic)
        return;
    m_state->body->activate(true);
}

bool Rigidbody::IsSleeping() const
{
    // Unregistered and kinematic bodies never count as sleeping, in line with Sleep, which ignores
    // them.
    return m_state->registered && !m_isKinematic && m_state->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable()
{
    PhysicsSystem::Add(*this);
}

void Rigidbody::OnDisable()
{
    PhysicsSystem::Remove(*this);
}

// Binds the settings by member pointer under fixed names. The runtime data in m_state is left out,
// since EnsureBody derives the Bullet body from these settings.
void Rigidbody::RegisterFields(TypeBuilder<Rigidbody>& type)
{
    type.Field("m_mass", &Rigidbody::m_mass);
    type.Field("m_drag", &Rigidbody::m_drag);
    type.Field("m_angularDrag", &Rigidbody::m_angularDrag);
    type.Field("m_useGravity", &Rigidbody::m_useGravity);
    type.Field("m_isKinematic", &Rigidbody::m_isKinematic);
    type.Field("m_constraints", &Rigidbody::m_constraints);
    type.Field("m_collisionDetectionMode", &Rigidbody::m_collisionDetectionMode);
}

} // namespace engine
