#include "physics/PhysicsWorld.h"

#include "engine/object/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "physics/BodyState.h"
#include "physics/BulletMath.h"
#include "physics/ColliderState.h"
#include "physics/PhysicsOwner.h"
#include "physics/PhysicsSystem.h"

#include <algorithm>

namespace engine
{
namespace
{
// Points farther apart than this are only near misses kept by Bullet's manifold cache.
constexpr float ContactThreshold = 0.005f;

struct Side
{
    const PhysicsOwner* owner;
    bool dynamic;
    bool trigger;
    int layer;
};

Side Describe(const btCollisionObject* o)
{
    const auto* owner = static_cast<const PhysicsOwner*>(o->getUserPointer());
    Side s{owner, false, false, 0};
    if (!owner)
        return s;
    if (owner->collider)
    {
        s.trigger = owner->collider->IsTrigger();
        s.layer = owner->collider->GetSceneObject()->Layer();
    }
    else if (owner->body)
    {
        s.dynamic = !owner->body->IsKinematic();
        s.layer = owner->body->GetSceneObject()->Layer();
    }
    return s;
}

// Replaces Bullet's group test: dynamic bodies meet everything, triggers meet anything carried by a
// body, and the layer collision matrix has the last word.
class LayerFilter : public btOverlapFilterCallback
{
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const Side a = Describe(o0);
        const Side b = Describe(o1);
        if (!a.owner || !b.owner)
            return false;
        if (a.owner->body && a.owner->body == b.owner->body)
            return false;
        const bool carriedA = a.owner->body != nullptr;
        const bool carriedB = b.owner->body != nullptr;
        const bool allowed = a.dynamic || b.dynamic || ((a.trigger || b.trigger) && (carriedA || carriedB));
        if (!allowed)
            return false;
        return (PhysicsSystem::Config().collides[a.layer] >> b.layer) & 1u;
    }
};

const PhysicsMaterial* MaterialOf(const btCollisionObjectWrapper* w, int index)
{
    const Collider* c = PhysicsSystem::ColliderOf(w->getCollisionObject(), index);
    return c ? &c->Material() : nullptr;
}

// Touching colliders use the average of their materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1)
{
    const PhysicsMaterial* m0 = MaterialOf(w0, index0);
    const PhysicsMaterial* m1 = MaterialOf(w1, index1);
    if (m0 && m1)
    {
        cp.m_combinedFriction = 0.5f * (m0->friction + m1->friction);
        cp.m_combinedRestitution = 0.5f * (m0->bounciness + m1->bounciness);
    }
    return true;
}

Vector3 PointVelocity(const Rigidbody* body, const Vector3& point)
{
    if (!body)
        return {};
    const BodyState& s = body->State();
    return s.preStepVelocity + Vector3::Cross(s.preStepAngularVelocity, point - s.preStepCenter);
}
} // namespace

PhysicsWorld::PhysicsWorld(const Scene* scene, int sceneHandle) : m_scene(scene), m_sceneHandle(sceneHandle)
{
    gContactAddedCallback = &CombineMaterials;
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    m_filter = std::make_unique<LayerFilter>();
    m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
    m_world->setGravity(bullet::ToBt(PhysicsSystem::Config().gravity));
}

PhysicsWorld::~PhysicsWorld()
{
    // Components remove their objects before the world goes; anything left is only unlinked here.
    for (int i = m_world->getNumConstraints() - 1; i >= 0; --i)
        m_world->removeConstraint(m_world->getConstraint(i));
    auto& objects = m_world->getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i)
        m_world->removeCollisionObject(objects[i]);
}

void PhysicsWorld::Step(float seconds)
{
    m_world->stepSimulation(seconds, 0, seconds);
}

void PhysicsWorld::CollectContacts()
{
    m_previous.swap(m_current);
    m_current.clear();
    const int count = m_dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i)
    {
        const btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool awake = o0->isActive() || o1->isActive();
        for (int p = 0; p < points; ++p)
        {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > ContactThreshold)
                continue;
            Collider* c0 = PhysicsSystem::ColliderOf(o0, pt.m_index0);
            Collider* c1 = PhysicsSystem::ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            const bool swap = c1->InstanceId() < c0->InstanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            auto [it, isNew] = m_current.try_emplace({a->InstanceId(), b->InstanceId()});
            ContactPair& pair = it->second;
            if (isNew)
            {
                pair.a = a;
                pair.b = b;
                pair.trigger = a->IsTrigger() || b->IsTrigger();
                pair.velocityOfAOverB = {};
            }
            pair.anyAwake = pair.anyAwake || awake;
            if (pair.trigger)
                continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normalOn0 = bullet::FromBt(pt.m_normalWorldOnB);
            const Vector3 point = bullet::FromBt(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            const Vector3 normalOnA = swap ? -normalOn0 : normalOn0;
            pair.points.push_back({point, normalOnA, pt.getDistance()});
            pair.impulseOnA += normalOnA * pt.getAppliedImpulse();
            if (pair.points.size() == 1)
                pair.velocityOfAOverB = PointVelocity(a->AttachedRigidbody(), point) -
                                        PointVelocity(b->AttachedRigidbody(), point);
        }
    }
}

void PhysicsWorld::ForgetCollider(uint64_t colliderId)
{
    for (PairMap* map : {&m_current, &m_previous})
        std::erase_if(*map, [colliderId](const auto& e)
                      { return e.first.first == colliderId || e.first.second == colliderId; });
}

} // namespace engine
