/*
 * Runs rigid body physics on Bullet, with one world per scene handle. Registered colliders, bodies
 * and joints sit in one shared state, and changes mostly just mark things dirty. The per-frame
 * step first settles which body each collider belongs to, rebuilds dirty bodies, copies transforms
 * into Bullet, steps the worlds, copies the results back and collects contacts. A later frame
 * stage compares the current and previous contact maps and tells listeners what began, continued
 * or ended. That order matters: joints need rebuilt bodies, and listeners may destroy objects, so
 * they run after the simulation.
 */
#include "physics/PhysicsSystem.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/frame/Engine.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/IJointBreakListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "physics/BodyState.h"
#include "physics/BulletMath.h"
#include "physics/ColliderState.h"
#include "physics/JointFactory.h"
#include "physics/JointState.h"
#include "physics/PhysicsWorld.h"
#include "physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine
{
namespace
{
// State shared by the functions below. Colliders, bodies and joints are held as plain pointers, so
// each must be taken out through Remove before it is destroyed.
struct SystemState
{
    PhysicsSystem::Settings settings;
    std::vector<std::unique_ptr<PhysicsWorld>> worlds;
    std::vector<Collider*> colliders; // creation order; a removed collider leaves a null until compacted
    size_t colliderHoles = 0;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    // Filled by StepWorlds and emptied by DispatchCallbacks. Weak references are used because a
    // joint may be destroyed between the two.
    std::vector<Ref<Joint>> broken;
    // Set when a body comes or goes, since that can change the owner of colliders further down the
    // hierarchy. The next full resolve clears it.
    bool topologyDirty = true;
    bool hooked = false;
    int stepHook = 0;
    int contactHook = 0;
    int busy = 0; // worlds are not deleted while a step or a dispatch walks them
};

// A function-local static is built on first use, so registration works whatever the order in which
// other static objects are initialised.
SystemState& S()
{
    static SystemState state;
    return state;
}

// Bullet's damping is a per-second fraction: pick it so that one step divides the speed by (1 + drag x step).
float DampingFor(float drag, float step)
{
    if (drag <= 0.0f || step <= 0.0f)
        return 0.0f;
    // Bullet scales speed by (1 - damping)^step, so this solves (1 - d)^step = 1 / (1 + drag x
    // step). With drag 1 and step 0.02, d is 1 - 1.02^-50, about 0.63, and one step leaves
    // 0.37^0.02, about 0.98, which is 1 / 1.02.
    return 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
}

void EnsureHooks()
{
    SystemState& s = S();
    if (s.hooked)
        return;
    s.hooked = true;
    s.stepHook =
        Engine::AddHook(FrameStage::PhysicsWorld, [] { PhysicsSystem::StepWorlds(Time::FixedDeltaTime()); });
    s.contactHook = Engine::AddHook(FrameStage::PhysicsContacts, [] { PhysicsSystem::DispatchCallbacks(); });
}

// Removing a collider only clears its slot, so unloading a scene of n colliders costs n, not n squared;
// the walks over the list squeeze the gaps out first, keeping the order.
void CompactColliders()
{
    SystemState& s = S();
    if (s.colliderHoles == 0)
        return;
    size_t out = 0;
    for (Collider* c : s.colliders)
    {
        if (!c)
            continue;
        // The slot must follow the move, because Remove uses it to find the entry without a
        // search. In [A, null, B], B goes from slot 2 to slot 1.
        c->State().slot = out;
        s.colliders[out++] = c;
    }
    s.colliders.resize(out);
    s.colliderHoles = 0;
}

// The frame loop forgets its hooks on a reset; the module re-adds them when it is used again.
void DropHooksWhenIdle()
{
    SystemState& s = S();
    // Holes still count in the vector's size, so a size equal to the hole count means that no
    // collider is left.
    if (!s.hooked || s.colliders.size() != s.colliderHoles || !s.bodies.empty() || !s.joints.empty())
        return;
    Engine::RemoveHook(s.stepHook);
    Engine::RemoveHook(s.contactHook);
    s.hooked = false;
}

// Does nothing while a step or dispatch is running. Both call it again once they have lowered the
// busy count, so worlds emptied meanwhile go then.
void DropEmptyWorlds()
{
    SystemState& s = S();
    if (s.busy > 0)
        return;
    std::erase_if(s.worlds, [](const std::unique_ptr<PhysicsWorld>& w) { return w->users <= 0; });
}

// Finds or creates the world for the object's scene and counts one more user; pair each call with
// ReleaseWorld. Both pointer and handle must match, so a scene with the same address but another
// handle gets its own world. An object without a scene uses null and handle 0.
PhysicsWorld* AcquireWorld(const SceneObject& object)
{
    SystemState& s = S();
    const Scene* scene = object.GetScene();
    const int handle = scene ? scene->Handle() : 0;
    PhysicsWorld* found = nullptr;
    for (auto& w : s.worlds)
        if (w->ForScene() == scene && w->SceneHandle() == handle)
            found = w.get();
    if (!found)
    {
        s.worlds.push_back(std::make_unique<PhysicsWorld>(scene, handle));
        found = s.worlds.back().get();
    }
    ++found->users;
    return found;
}

// Clears the caller's pointer before empty worlds are dropped, since this may delete the world it
// pointed to. Take the Bullet object out of the world first.
void ReleaseWorld(PhysicsWorld*& world)
{
    if (!world)
        return;
    --world->users;
    world = nullptr;
    DropEmptyWorlds();
}

bool SameWorldScene(const PhysicsWorld* world, const SceneObject& object)
{
    const Scene* scene = object.GetScene();
    return world && world->ForScene() == scene && world->SceneHandle() == (scene ? scene->Handle() : 0);
}

// Climbs from the collider's own object towards the root, so the nearest registered body wins.
// Skipping unregistered bodies lets Remove(Rigidbody) clear the flag and then resolve the
// colliders again without finding the departing body.
Rigidbody* FindBody(const Collider& c)
{
    for (const SceneObject* o = c.GetSceneObject(); o; o = o->Parent())
        for (Rigidbody* b : o->GetComponents<Rigidbody>())
            if (b->State().registered)
                return b;
    return nullptr;
}

// Leaves the compound as it is and marks the body dirty, so RebuildBody makes a new one without
// this collider.
void DetachFromBody(Collider& c)
{
    ColliderState& st = c.State();
    if (!st.body)
        return;
    BodyState& bs = st.body->State();
    const auto it = std::find(bs.children.begin(), bs.children.end(), &c);
    if (it != bs.children.end())
        bs.children.erase(it);
    bs.dirty = true;
    st.body = nullptr;
}

// A non-null world means that the collider's own object is in that world. Removal comes first
// because releasing the last use can delete the world.
void RemoveOwnObject(Collider& c)
{
    ColliderState& st = c.State();
    if (!st.world)
        return;
    st.world->Dynamics().removeCollisionObject(&st.object);
    ReleaseWorld(st.world);
}

bool PoseEquals(const btTransform& a, const btTransform& b)
{
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Decides how a collider takes part: solid with a body, it joins the body's compound; solid
// without one, it gets a static object; a trigger gets its own object either way, kinematic if a
// body carries it. Without a shape it gets neither. Repeated calls with nothing changed leave the
// setup alone.
void ResolveCollider(Collider& c)
{
    ColliderState& st = c.State();
    // Must be read before EnsureShape, which clears the dirty flag and stores the new scale.
    const bool rebuilt = st.shapeDirty || c.GetTransform()->LossyScale() != st.builtScale;
    const bool hasShape = PhysicsSystem::EnsureShape(c);
    Rigidbody* body = FindBody(c);
    Rigidbody* compoundBody = (body && !c.IsTrigger() && hasShape) ? body : nullptr;
    // A rebuilt shape also goes through detach and attach, because the compound holds a pointer to
    // the old shape and needs rebuilding.
    if (st.body != compoundBody || (rebuilt && compoundBody))
    {
        DetachFromBody(c);
        if (compoundBody)
        {
            compoundBody->State().children.push_back(&c);
            compoundBody->State().dirty = true;
            st.body = compoundBody;
        }
    }
    // Set for triggers too, although they stay out of the compound. Remove(Rigidbody) uses this
    // field to find them.
    st.owner.body = body;
    const bool wantsOwn = hasShape && (!body || c.IsTrigger());
    const SceneObject& object = *c.GetSceneObject();
    if (!wantsOwn || rebuilt || !SameWorldScene(st.world, object))
        RemoveOwnObject(c);
    if (wantsOwn && !st.world)
    {
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.IsTrigger())
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        st.object.setCollisionFlags(flags);
        st.object.setCollisionShape(st.shape.get());
        st.lastPose = PhysicsSystem::ShapePose(c);
        st.object.setWorldTransform(st.lastPose);
        st.object.setInterpolationWorldTransform(st.lastPose);
        st.world = AcquireWorld(object);
        st.world->Dynamics().addCollisionObject(&st.object, btBroadphaseProxy::StaticFilter,
                                                btBroadphaseProxy::AllFilter);
        // Static objects never wake up on their own; carried triggers must stay awake to be tested.
        st.object.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    st.lastParent = c.GetTransform()->Parent();
}

// Walks a copy of the list and brings each collider up to date before the topology flag is
// cleared.
void ResolveAll()
{
    SystemState& s = S();
    CompactColliders();
    const auto colliders = s.colliders;
    for (Collider* c : colliders)
        ResolveCollider(*c);
    s.topologyDirty = false;
}

btTransform ObjectPose(const Transform& t)
{
    return bullet::Pose(t.Position(), t.Rotation());
}

// Needs the mass to be set already, since Bullet turns the acceleration into a force using it, and
// the shape too, since the sweep sizes are measured from it.
void ApplyBodySettings(Rigidbody& b)
{
    BodyState& s = b.State();
    btRigidBody& rb = *s.body;
    if (b.UseGravity())
    {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(bullet::ToBt(PhysicsSystem::Config().gravity));
    }
    else
    {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    const int c = static_cast<int>(b.Constraints());
    // Each set bit zeroes one axis: bits 1 to 3 are movement along x, y and z, bits 4 to 6
    // rotation about them. A value of 4 is bit 2, giving a linear factor of (1, 0, 1), so the body
    // cannot move along y.
    const auto factor = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
    rb.setLinearFactor(btVector3(factor(1 << 1), factor(1 << 2), factor(1 << 3)));
    rb.setAngularFactor(btVector3(factor(1 << 4), factor(1 << 5), factor(1 << 6)));
    rb.setSleepingThresholds(0.1f, 0.1f);
    if (b.DetectionMode() != CollisionDetectionMode::Discrete && rb.getCollisionShape())
    {
        btVector3 lo, hi;
        rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const float smallest = std::max(0.001f, std::min({size.x(), size.y(), size.z()}));
        // Bullet sweeps the body once it moves further than this threshold in a step. For bounds
        // of 2 x 1 x 4 the smallest side is 1, so the threshold is 0.5 and the swept sphere radius
        // 0.25. The 0.001 floor keeps a flat shape from giving 0, which would turn sweeping off.
        rb.setCcdMotionThreshold(0.5f * smallest);
        rb.setCcdSweptSphereRadius(0.25f * smallest);
    }
    else
    {
        rb.setCcdMotionThreshold(0.0f);
    }
}

// Takes the body out of its world, builds a new compound from its colliders, works out mass centre
// and inertia, and adds it again. Velocities are not reset here. Joints on the body are released
// and marked for rebuilding.
void RebuildBody(Rigidbody& b)
{
    BodyState& s = b.State();
    btRigidBody& rb = *s.body;
    // Constraints must not outlive their body's stay in the world; they are rebuilt before the next step.
    for (Joint* j : S().joints)
        if (j->State().ownBody == &b || j->State().otherBody == &b)
        {
            JointFactory::Release(*j);
            j->InvalidateJoint();
        }
    // The body leaves the world before its shape, mass and flags change, because Bullet sorts
    // bodies into lists and collision groups when they are added.
    if (s.world)
    {
        s.world->Dynamics().removeRigidBody(&rb);
        ReleaseWorld(s.world);
    }
    const Transform& t = *b.GetTransform();
    const btTransform bodyPose = ObjectPose(t);
    const btTransform toBody = bodyPose.inverse();
    const bool dynamic = !b.IsKinematic();

    struct Child
    {
        btCollisionShape* shape;
        btTransform pose;
        float volume;
    };
    std::vector<Child> children;
    // Kept in step with the children list by index; CheckChildPoses compares the two entry by
    // entry.
    s.childPoses.clear();
    float totalVolume = 0.0f;
    btVector3 weighted(0, 0, 0);
    for (Collider* c : s.children)
    {
        btCollisionShape* shape = dynamic ? ShapeFactory::DynamicShape(*c) : c->State().shape.get();
        const btTransform pose = toBody * PhysicsSystem::ShapePose(*c);
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // The volume of the bounding box, not of the shape itself. The tiny minimum keeps the
        // total above zero for flat shapes, as it is a divisor below.
        const float volume = std::max(1e-9f, size.x() * size.y() * size.z());
        children.push_back({shape, pose, volume});
        s.childPoses.push_back(pose);
        totalVolume += volume;
        weighted += pose.getOrigin() * volume;
    }
    // Average of the child origins, weighted by volume. Volumes 1 and 2 at x = 0 and x = 3 give (0
    // + 6) / 3 = 2.
    const btVector3 com = children.empty() ? btVector3(0, 0, 0) : weighted / totalVolume;
    s.centerOfMass = bullet::FromBt(com);

    // Above four children, Bullet's bounding box tree is switched on for the compound.
    s.compound = std::make_unique<btCompoundShape>(children.size() > 4);
    btVector3 inertia(0, 0, 0);
    for (const Child& child : children)
    {
        btTransform local = child.pose;
        // Bullet puts a body's origin at its mass centre, so children are shifted by it. PreStep
        // and PostStep convert between that point and the object's position.
        local.setOrigin(local.getOrigin() - com);
        s.compound->addChildShape(local, child.shape);
        // Mass is shared out by volume: a mass of 3 over volumes 1 and 2 gives 1 and 2.
        const float m = b.Mass() * child.volume / totalVolume;
        btVector3 own(0, 0, 0);
        if (!child.shape->isConcave())
            child.shape->calculateLocalInertia(m, own);
        // Parallel axis rule: a part adds its mass times its squared distance from each axis. With
        // masses 1 and 2 at x = -2 and x = 1, the y and z axes each gain 1 x 4 + 2 x 1 = 6.
        const btVector3 d = local.getOrigin();
        inertia += own + m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                       d.x() * d.x() + d.y() * d.y());
    }
    // A body without colliders still needs some inertia to be able to turn. Mass 10 gives 1 on
    // each axis.
    if (children.empty())
        inertia = btVector3(1, 1, 1) * (0.1f * b.Mass());
    rb.setCollisionShape(children.empty() ? static_cast<btCollisionShape*>(&s.empty) : s.compound.get());

    int flags = rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (dynamic)
    {
        rb.setMassProps(b.Mass(), inertia);
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    }
    else
    {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // Written after setMassProps, which changes the static flag itself when the mass is zero.
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
    if (!s.children.empty())
    {
        // Bullet keeps one friction and one bounciness per body, so the first child's material
        // supplies them.
        const PhysicsMaterial& m = s.children.front()->Material();
        rb.setFriction(m.friction);
        rb.setRestitution(m.bounciness);
    }

    btTransform centre = bodyPose;
    centre.setOrigin(bodyPose * com);
    rb.setWorldTransform(centre);
    rb.setInterpolationWorldTransform(centre);
    s.writtenPosition = t.Position();
    s.writtenRotation = t.Rotation();

    s.world = AcquireWorld(*b.GetSceneObject());
    s.world->Dynamics().addRigidBody(&rb);
    // Comes after addRigidBody, which gives a dynamic body the world's gravity unless its flag
    // forbids it.
    ApplyBodySettings(b);
    if (dynamic)
    {
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    else
    {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    }
    s.dirty = false;
}

// Marks the body dirty when a collider on another object has moved relative to it, as when a child
// object is animated. A body already dirty is skipped, so the cached poses match the children list
// here.
void CheckChildPoses(Rigidbody& b)
{
    BodyState& s = b.State();
    if (s.dirty)
        return;
    const btTransform toBody = ObjectPose(*b.GetTransform()).inverse();
    for (size_t i = 0; i < s.children.size(); ++i)
    {
        Collider* c = s.children[i];
        if (c->GetSceneObject() == b.GetSceneObject())
            continue; // its offset only changes with its own parameters, which rebuild the shape
        const btTransform pose = toBody * PhysicsSystem::ShapePose(*c);
        // The distance is squared, so 1e-10 allows a drift of 1e-5 units from rounding. Rotation
        // must match exactly.
        if ((pose.getOrigin() - s.childPoses[i].getOrigin()).length2() > 1e-10f ||
            !(pose.getRotation() == s.childPoses[i].getRotation()))
        {
            s.dirty = true;
            return;
        }
    }
}

// Passes transform changes made by game code to Bullet and records the velocities and centre from
// before the step.
void PreStep(Rigidbody& b, float seconds)
{
    BodyState& s = b.State();
    btRigidBody& rb = *s.body;
    const Transform& t = *b.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const btVector3 com = bullet::ToBt(s.centerOfMass);
    // Exact comparison: any move by code since the last write is a teleport.
    const bool moved = position.x != s.writtenPosition.x || position.y != s.writtenPosition.y ||
                       position.z != s.writtenPosition.z || rotation.x != s.writtenRotation.x ||
                       rotation.y != s.writtenRotation.y || rotation.z != s.writtenRotation.z ||
                       rotation.w != s.writtenRotation.w;
    if (b.IsKinematic() || moved)
    {
        btTransform pose = bullet::Pose(position, rotation);
        pose.setOrigin(pose * com);
        rb.setWorldTransform(pose);
        // A dynamic body is a teleport: the interpolation pose moves along and the body wakes. For
        // a kinematic one that pose is left behind, because Bullet derives its velocity from the
        // difference between the two.
        if (!b.IsKinematic())
        {
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
        }
        s.writtenPosition = position;
        s.writtenRotation = rotation;
    }
    // Set on each step because the damping value depends on the step length as well as on the
    // drag.
    rb.setDamping(DampingFor(b.Drag(), seconds), DampingFor(b.AngularDrag(), seconds));
    s.preStepVelocity = bullet::FromBt(rb.getLinearVelocity());
    s.preStepAngularVelocity = bullet::FromBt(rb.getAngularVelocity());
    s.preStepCenter = bullet::FromBt(rb.getCenterOfMassPosition());
}

// Copies the simulated pose to the transform. Kinematic bodies are driven by their transform
// instead, and sleeping ones have not moved.
void PostStep(Rigidbody& b)
{
    BodyState& s = b.State();
    const btRigidBody& rb = *s.body;
    if (b.IsKinematic() || !rb.isActive())
        return;
    const btTransform& pose = rb.getWorldTransform();
    const Quaternion rotation = bullet::FromBt(pose.getRotation());
    // Undoes the mass centre shift: with the centre at local x = 2 and no rotation, a Bullet x of
    // 7 puts the object at 5.
    const Vector3 position = bullet::FromBt(pose.getOrigin()) - rotation * s.centerOfMass;
    Transform& t = *b.GetTransform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    // Reads the values back rather than keeping the ones set, since storing them under a parent
    // may round them. PreStep compares exactly and would take such a difference for a teleport.
    s.writtenPosition = t.Position();
    s.writtenRotation = t.Rotation();
}

// Moves a collider's own object to follow its transform. The bounding box is refreshed by hand so
// that the broadphase finds it at the new place.
void SyncOwnObject(Collider& c)
{
    ColliderState& st = c.State();
    if (!st.world)
        return;
    const btTransform pose = PhysicsSystem::ShapePose(c);
    if (PoseEquals(pose, st.lastPose))
        return;
    st.lastPose = pose;
    st.object.setWorldTransform(pose);
    st.world->Dynamics().updateSingleAabb(&st.object);
}

// Calls `fn` on every listener of type L on the receiving objects of a collider: its own object, then
// the object of its body when that is another one.
template <typename L, typename Fn> void ForEachListener(Collider& self, Fn&& fn)
{
    std::vector<SceneObject*> objects{self.GetSceneObject()};
    if (Rigidbody* body = self.AttachedRigidbody(); body && body->GetSceneObject() != objects[0])
        objects.push_back(body->GetSceneObject());
    for (SceneObject* object : objects)
    {
        if (!IsAlive(object) || !object->ActiveInHierarchy())
            continue;
        // Collected before any call, since a listener may add or remove components. The weak
        // references are then checked one by one, and an exception from one listener is logged
        // without stopping the rest.
        std::vector<Ref<Component>> receivers;
        for (const auto& component : object->Components())
            if (dynamic_cast<L*>(component.get()))
                receivers.emplace_back(component.get());
        for (const Ref<Component>& r : receivers)
        {
            Component* component = r.Get();
            if (!component || component->IsDestroyRequested())
                continue;
            try
            {
                fn(*dynamic_cast<L*>(component));
            }
            catch (const std::exception& e)
            {
                Console::LogException(e);
            }
        }
    }
}

enum class Phase
{
    Enter,
    Stay,
    Exit
};

// Describes the contact as seen from one side. Pair data is stored for A, so for B the normals,
// velocity and impulse are negated: a normal of (0, 1, 0) becomes (0, -1, 0).
Collision MakeCollision(const ContactPair& pair, bool forA)
{
    Collider* self = forA ? pair.a.Get() : pair.b.Get();
    Collider* other = forA ? pair.b.Get() : pair.a.Get();
    Collision c;
    c.collider = other;
    c.rigidbody = other ? other->AttachedRigidbody() : nullptr;
    c.sceneObject = c.rigidbody ? c.rigidbody->GetSceneObject() : (other ? other->GetSceneObject() : nullptr);
    const float sign = forA ? 1.0f : -1.0f;
    for (const ContactPair::Point& p : pair.points)
        c.contacts.push_back({p.point, p.normalOnA * sign, self, other, p.separation});
    c.relativeVelocity = pair.velocityOfAOverB * sign;
    c.impulse = pair.impulseOnA * sign;
    return c;
}

void Deliver(const ContactPair& pair, Phase phase)
{
    for (int side = 0; side < 2; ++side)
    {
        Collider* self = side == 0 ? pair.a.Get() : pair.b.Get();
        Collider* other = side == 0 ? pair.b.Get() : pair.a.Get();
        // Looked up afresh for each side, since listeners on the first may have destroyed either
        // collider. The pair's delivery then ends.
        if (!self || !other)
            return;
        if (pair.trigger)
        {
            ForEachListener<ITriggerListener>(*self,
                                              [&](ITriggerListener& l)
                                              {
                                                  if (Collider* o = side == 0 ? pair.b.Get() : pair.a.Get())
                                                      phase == Phase::Enter  ? l.OnTriggerEnter(*o)
                                                      : phase == Phase::Stay ? l.OnTriggerStay(*o)
                                                                             : l.OnTriggerExit(*o);
                                              });
        }
        else
        {
            const Collision collision = MakeCollision(pair, side == 0);
            ForEachListener<ICollisionListener>(*self,
                                                [&](ICollisionListener& l)
                                                {
                                                    phase == Phase::Enter  ? l.OnCollisionEnter(collision)
                                                    : phase == Phase::Stay ? l.OnCollisionStay(collision)
                                                                           : l.OnCollisionExit(collision);
                                                });
        }
    }
}
} // namespace

PhysicsSystem::Settings& PhysicsSystem::Config()
{
    return S().settings;
}

const std::vector<Collider*>& PhysicsSystem::Colliders()
{
    CompactColliders();
    return S().colliders;
}

// Resolves the collider at once, so an own object is in its world before the next step. Adding it
// twice has no effect.
void PhysicsSystem::Add(Collider& c)
{
    ColliderState& st = c.State();
    if (st.registered)
        return;
    st.registered = true;
    st.owner.collider = &c;
    st.slot = S().colliders.size();
    S().colliders.push_back(&c);
    EnsureHooks();
    ResolveCollider(c);
}

void PhysicsSystem::Remove(Collider& c)
{
    ColliderState& st = c.State();
    if (!st.registered)
        return;
    st.registered = false;
    DetachFromBody(c);
    RemoveOwnObject(c);
    SystemState& s = S();
    // The slot gives direct access; if it does not hold this collider, the list is searched
    // instead.
    if (st.slot < s.colliders.size() && s.colliders[st.slot] == &c)
    {
        s.colliders[st.slot] = nullptr;
        ++s.colliderHoles;
    }
    else
        std::erase(s.colliders, &c);
    for (auto& w : S().worlds)
        w->ForgetCollider(c.InstanceId());
    DropHooksWhenIdle();
}

void PhysicsSystem::Add(Rigidbody& b)
{
    BodyState& s = b.State();
    if (s.registered)
        return;
    s.registered = true;
    s.dirty = true;
    S().bodies.push_back(&b);
    S().topologyDirty = true;
    EnsureHooks();
}

// Releases the joints and children that point at the body before taking it out of its world.
void PhysicsSystem::Remove(Rigidbody& b)
{
    BodyState& s = b.State();
    if (!s.registered)
        return;
    s.registered = false;
    for (Joint* j : S().joints)
        if (j->State().ownBody == &b || j->State().otherBody == &b)
        {
            JointFactory::Release(*j);
            j->InvalidateJoint();
        }
    for (Collider* c : s.children)
        c->State().body = nullptr;
    s.children.clear();
    if (s.world)
    {
        s.world->Dynamics().removeRigidBody(s.body.get());
        ReleaseWorld(s.world);
    }
    std::erase(S().bodies, &b);
    S().topologyDirty = true;
    // Colliders that rode on this body become static now, so queries and contacts stay right.
    CompactColliders();
    // Runs after the flag is cleared, so FindBody passes over this body. If another registered
    // body sits higher up, the collider goes to that one instead of becoming static.
    for (Collider* c : S().colliders)
        if (c->State().owner.body == &b)
            ResolveCollider(*c);
    DropHooksWhenIdle();
}

void PhysicsSystem::Add(Joint& j)
{
    JointState& s = j.State();
    if (s.registered)
        return;
    s.registered = true;
    s.dirty = true;
    S().joints.push_back(&j);
    EnsureHooks();
}

void PhysicsSystem::Remove(Joint& j)
{
    JointState& s = j.State();
    if (!s.registered)
        return;
    s.registered = false;
    JointFactory::Release(j);
    std::erase(S().joints, &j);
    DropHooksWhenIdle();
}

// Builds the shape if its parameters or the world scale changed, and returns false when there is
// none to use.
bool PhysicsSystem::EnsureShape(Collider& c)
{
    ColliderState& st = c.State();
    const Vector3 scale = c.GetTransform()->LossyScale();
    if (st.shapeDirty || scale != st.builtScale)
    {
        ShapeFactory::Build(c, scale);
        st.builtScale = scale;
        st.shapeDirty = false;
        st.poseValid = false;
    }
    return st.shape != nullptr;
}

// Brings a body up to date between steps. Colliders are resolved first, because that decides the
// children and may mark the body dirty.
void PhysicsSystem::EnsureBody(Rigidbody& b)
{
    if (!b.State().registered)
        return;
    if (S().topologyDirty)
        ResolveAll();
    if (b.State().dirty)
        RebuildBody(b);
}

btTransform PhysicsSystem::ShapePose(const Collider& c)
{
    const Transform& t = *c.GetTransform();
    const Quaternion rotation = t.Rotation();
    return bullet::Pose(t.Position() + rotation * c.State().shapeOffset, rotation);
}

// Maps a Bullet hit back to a collider. A compound's child index matches the body's children list,
// as RebuildBody adds them in that order; an index out of range, such as -1, gives the first
// child.
Collider* PhysicsSystem::ColliderOf(const btCollisionObject* object, int childIndex)
{
    const auto* owner = object ? static_cast<const PhysicsOwner*>(object->getUserPointer()) : nullptr;
    if (!owner)
        return nullptr;
    if (owner->collider)
        return owner->collider;
    if (!owner->body)
        return nullptr;
    const std::vector<Collider*>& children = owner->body->State().children;
    if (children.empty())
        return nullptr;
    return childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? children[childIndex]
                                                                             : children[0];
}

void PhysicsSystem::InvalidateTopology()
{
    S().topologyDirty = true;
}

void PhysicsSystem::StepWorlds(float seconds)
{
    SystemState& s = S();
    // Written as a negated comparison so that NaN is turned away too, along with zero and negative
    // steps.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return;
    ++s.busy;
    CompactColliders();
    for (Collider* c : std::vector<Collider*>(s.colliders))
    {
        // Catches changes that nobody reported: a new parent, scale or scene. A collider inside a
        // compound has a null world of its own, so it goes through ResolveCollider on each step.
        const ColliderState& st = c->State();
        if (s.topologyDirty || st.shapeDirty || c->GetTransform()->Parent() != st.lastParent ||
            c->GetTransform()->LossyScale() != st.builtScale ||
            !SameWorldScene(st.world, *c->GetSceneObject()))
            ResolveCollider(*c);
    }
    s.topologyDirty = false;
    // Runs after the colliders are settled, since that may mark bodies dirty, and before PreStep,
    // which needs a current mass centre.
    for (Rigidbody* b : s.bodies)
    {
        CheckChildPoses(*b);
        if (b->State().dirty || !SameWorldScene(b->State().world, *b->GetSceneObject()))
            RebuildBody(*b);
    }
    for (Rigidbody* b : s.bodies)
        PreStep(*b, seconds);
    CompactColliders();
    for (Collider* c : s.colliders)
        SyncOwnObject(*c);
    // Comes after the rebuilds, which release the joints of the bodies they touch.
    for (Joint* j : s.joints)
        JointFactory::Ensure(*j);
    for (auto& w : s.worlds)
        w->Step(seconds);
    for (Rigidbody* b : s.bodies)
        PostStep(*b);
    // Breaks are just noted here; listeners hear of them in DispatchCallbacks, outside the step.
    for (Joint* j : s.joints)
        if (JointFactory::TakeBreak(*j))
            s.broken.emplace_back(j);
    for (auto& w : s.worlds)
        w->CollectContacts();
    --s.busy;
    DropEmptyWorlds();
}

void PhysicsSystem::DispatchCallbacks()
{
    SystemState& s = S();
    ++s.busy;
    struct Event
    {
        ContactPair pair;
        Phase phase;
    };
    // Events are copied out before any listener runs, because removing a collider in a callback
    // makes the worlds forget it and may change the maps being walked.
    std::vector<Event> events;
    for (auto& w : s.worlds)
    {
        const auto& current = w->Current();
        const auto& previous = w->Previous();
        auto c = current.begin();
        auto p = previous.begin();
        // One walk over both maps in key order, so each pair's event comes in a fixed place.
        while (c != current.end() || p != previous.end())
        {
            // With current keys 1 and 3 and previous keys 1 and 2, the walk gives Stay for 1, Exit
            // for 2 and Enter for 3.
            if (p == previous.end() || (c != current.end() && c->first < p->first))
            {
                events.push_back({c->second, Phase::Enter});
                ++c;
            }
            else if (c == current.end() || p->first < c->first)
            {
                events.push_back({p->second, Phase::Exit});
                // The old points no longer describe a touch, so an exit carries none.
                events.back().pair.points.clear();
                ++p;
            }
            else
            {
                // A pair with nothing awake gets no Stay, yet it remains in both maps and so
                // causes no Exit either.
                if (c->second.anyAwake)
                    events.push_back({c->second, Phase::Stay});
                ++c;
                ++p;
            }
        }
    }
    for (const Event& e : events)
        Deliver(e.pair, e.phase);

    std::vector<Ref<Joint>> broken;
    // Swapping empties the shared list before listeners run, so this loop works on a list they
    // cannot change.
    broken.swap(s.broken);
    for (const Ref<Joint>& r : broken)
    {
        Joint* joint = r.Get();
        if (!joint)
            continue;
        const float force = joint->BreakForce();
        SceneObject* object = joint->GetSceneObject();
        std::vector<Ref<Component>> receivers;
        for (const auto& component : object->Components())
            if (dynamic_cast<IJointBreakListener*>(component.get()))
                receivers.emplace_back(component.get());
        for (const Ref<Component>& rc : receivers)
            if (Component* component = rc.Get())
            {
                try
                {
                    dynamic_cast<IJointBreakListener*>(component)->OnJointBreak(force);
                }
                catch (const std::exception& e)
                {
                    Console::LogException(e);
                }
            }
        // Looked up again because a listener may already have destroyed the joint.
        if (Joint* still = r.Get())
            Object::Destroy(still);
    }
    --s.busy;
    DropEmptyWorlds();
}

// Bodies hold their own gravity in Bullet, so they are updated along with the worlds. Those with
// gravity switched off keep the zero from ApplyBodySettings.
void PhysicsSystem::ApplyGravity()
{
    for (auto& w : S().worlds)
        w->Dynamics().setGravity(bullet::ToBt(S().settings.gravity));
    for (Rigidbody* b : S().bodies)
        if (b->UseGravity())
            b->State().body->setGravity(bullet::ToBt(S().settings.gravity));
}

// Restores settings and layers and drops unreported joint breaks, but leaves registered objects
// and worlds in place. Gravity is applied last so that they take the default value.
void PhysicsSystem::Reset()
{
    SystemState& s = S();
    s.settings = Settings{};
    Layers::Reset();
    s.broken.clear();
    ApplyGravity();
}

} // namespace engine
