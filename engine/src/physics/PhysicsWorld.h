#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine
{

class Scene;

/// One touching or overlapping pair of colliders found by a step; side a has the lower instance id.
struct ContactPair
{
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    bool anyAwake = false;
    struct Point
    {
        Vector3 point;
        Vector3 normalOnA; // from b towards a
        float separation;
    };
    std::vector<Point> points;
    Vector3 impulseOnA;
    Vector3 velocityOfAOverB;
};

/// The Bullet world of one scene and the contact pairs of its last step.
class PhysicsWorld
{
  public:
    PhysicsWorld(const Scene* scene, int sceneHandle);
    ~PhysicsWorld();

    const Scene* ForScene() const { return m_scene; }
    int SceneHandle() const { return m_sceneHandle; }
    btDiscreteDynamicsWorld& Dynamics() { return *m_world; }

    /// Steps the simulation once by `seconds`.
    void Step(float seconds);
    /// Reads the manifolds of the last step into the current pairs (the previous ones are kept).
    void CollectContacts();
    /// Pairs of the last step and of the one before, keyed by the two instance ids.
    using PairMap = std::map<std::pair<uint64_t, uint64_t>, ContactPair>;
    const PairMap& Current() const { return m_current; }
    const PairMap& Previous() const { return m_previous; }
    /// Forgets the pairs that involve a collider (it left the simulation).
    void ForgetCollider(uint64_t colliderId);

    /// Number of components using this world.
    int users = 0;

  private:
    /// The entry of a touching collider pair, made (with `trigger`) on first touch; `swapped` when c1
    /// is its `a`.
    ContactPair& Touching(Collider* c0, Collider* c1, bool trigger, bool awake, bool& swapped);

    const Scene* m_scene;
    int m_sceneHandle;
    // The overlap tests of the trigger pairs the broadphase holds. Declared before the dispatcher and
    // the world: the tests leave this set as the world frees its pairs.
    std::unordered_set<btCollisionAlgorithm*> m_triggerOverlaps;
    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    PairMap m_current;
    PairMap m_previous;
};

} // namespace engine
