/*
 * Runs one Bullet world for a scene and turns what Bullet finds in a step into pairs of touching
 * colliders. The broadphase asks LayerFilter which objects may meet. Dispatcher then sends solid
 * pairs to Bullet's narrowphase and pairs with a trigger to TriggerOverlap, which records only
 * which child shapes touch. After Step, CollectContacts reads both sources, manifolds and trigger
 * overlaps, into one map keyed by instance ids and keeps the map of the step before. Colliders are
 * found through the PhysicsOwner in an object's user pointer and the child index stored with a
 * contact.
 */
#include "physics/PhysicsWorld.h"

#include "engine/object/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "physics/BodyState.h"
#include "physics/BulletMath.h"
#include "physics/ColliderState.h"
#include "physics/PhysicsOwner.h"
#include "physics/PhysicsSystem.h"

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <new>

namespace engine
{
namespace
{
// Points farther apart than this are only near misses kept by Bullet's manifold cache.
constexpr float ContactThreshold = 0.005f;

// What the filter needs to know about one side of a pair. It is read anew for each question, so a
// changed layer, trigger flag or kinematic mode counts the next time the broadphase asks.
struct Side
{
    const PhysicsOwner* owner;
    bool dynamic;
    bool trigger;
    int layer;
};

// An owner with a collider describes that collider, otherwise its body. The collider branch leaves
// dynamic false even when a body carries the collider; LayerFilter learns of the carrier from
// owner->body instead.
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
    // Both objects need an owner, otherwise the pair is dropped before any layer is looked up.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const Side a = Describe(o0);
        const Side b = Describe(o1);
        if (!a.owner || !b.owner)
            return false;
        // Two objects of the same body, such as its solid shape and a trigger it carries, must not
        // report each other.
        if (a.owner->body && a.owner->body == b.owner->body)
            return false;
        const bool carriedA = a.owner->body != nullptr;
        const bool carriedB = b.owner->body != nullptr;
        // A kinematic body and a bare static trigger pass, since one is a trigger and the other is
        // carried. A kinematic body and a static solid do not, because neither is dynamic or a
        // trigger.
        const bool allowed = a.dynamic || b.dynamic || ((a.trigger || b.trigger) && (carriedA || carriedB));
        if (!allowed)
            return false;
        // For layers 3 and 5 this reads bit 5 of row 3. Only the row of the first proxy is read
        // and the proxies come in either order, so the matrix has to be symmetric, and layers must
        // stay within 0 to 31.
        return (PhysicsSystem::Config().collides[a.layer] >> b.layer) & 1u;
    }
};

// The pointer leads into the collider's own material and is meant for immediate use. Null means
// that the index stands for no collider.
const PhysicsMaterial* MaterialOf(const btCollisionObjectWrapper* w, int index)
{
    const Collider* c = PhysicsSystem::ColliderOf(w->getCollisionObject(), index);
    return c ? &c->Material() : nullptr;
}

// The body child a contact belongs to. Bullet reports the innermost index, which for a triangle mesh
// under a body is the triangle, not the child: the child is the wrapper right under the compound.
int ChildIndexOf(const btCollisionObjectWrapper* w, int reported)
{
    // Climbs from the innermost wrapper until the parent is a compound. For triangle 57 of a mesh
    // that is child 2, the triangle's wrapper has the mesh as parent, so the climb goes on; the
    // mesh's wrapper sits under the compound and yields 2. Without a compound the reported index
    // stands.
    for (const btCollisionObjectWrapper* at = w; at && at->m_parent; at = at->m_parent)
        if (at->m_parent->getCollisionShape()->isCompound())
            return at->m_index;
    return reported;
}

// Touching colliders use the average of their materials. The point keeps the child indices, which
// the contact reports read.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1)
{
    // The indices must be replaced before the materials are looked up, since MaterialOf expects a
    // child index and not a triangle index. Bullet calls this function only for contacts where an
    // object carries the custom material callback flag.
    cp.m_index0 = ChildIndexOf(w0, index0);
    cp.m_index1 = ChildIndexOf(w1, index1);
    const PhysicsMaterial* m0 = MaterialOf(w0, cp.m_index0);
    const PhysicsMaterial* m1 = MaterialOf(w1, cp.m_index1);
    // Frictions of 0.6 and 0.2 give 0.4. If either side has no collider, the values Bullet already
    // combined are kept.
    if (m0 && m1)
    {
        cp.m_combinedFriction = 0.5f * (m0->friction + m1->friction);
        cp.m_combinedRestitution = 0.5f * (m0->bounciness + m1->bounciness);
    }
    return true;
}

// Velocity of a point fixed to the body: the linear part plus spin cross arm. A spin of (0, 0, 2)
// and a point 3 units along x from the centre add (0, 6, 0). The pre-step values are used because
// the solver has already changed the body's velocities when contacts are collected. No body means
// a motionless collider, hence zero.
Vector3 PointVelocity(const Rigidbody* body, const Vector3& point)
{
    if (!body)
        return {};
    const BodyState& s = body->State();
    return s.preStepVelocity + Vector3::Cross(s.preStepAngularVelocity, point - s.preStepCenter);
}
// Only an object whose owner names a collider can be a trigger here; the object that stands for a
// whole body is not one.
bool IsTriggerObject(const btCollisionObject* o)
{
    const auto* owner = static_cast<const PhysicsOwner*>(o->getUserPointer());
    return owner && owner->collider && owner->collider->IsTrigger();
}

// One convex leaf of an object's shape in world space, with the child index contacts report for it.
struct Leaf
{
    const btCollisionShape* shape;
    btTransform pose;
    int index;
};

// Opens one level of compound. A shape that is not a compound gets index -1, which
// PhysicsSystem::ColliderOf receives later in place of a child index. Clearing first lets the
// caller reuse the vector's memory, and an object without a shape yields no leaves.
void Leaves(const btCollisionObject* o, std::vector<Leaf>& out)
{
    out.clear();
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape)
        return;
    if (shape->isCompound())
    {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            out.push_back(
                {compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i), i});
    }
    else
        out.push_back({shape, o->getWorldTransform(), -1});
}

// Whether two convex shapes touch within the contact threshold. GJK alone answers it: the distance
// between their cores, less the margins, or "penetrating" when the cores overlap.
bool ConvexTouch(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                 const btTransform& poseB)
{
    btGjkEpaSolver2::sResults r;
    btVector3 guess = poseA.getOrigin() - poseB.getOrigin();
    // GJK needs a starting direction with some length, and shapes with the same origin give none,
    // so any fixed axis serves.
    if (guess.fuzzyZero())
        guess = btVector3(1, 0, 0);
    // The distance is measured without margins, so they are taken off here. Two spheres of radius
    // 0.5 whose centres are 1.004 apart have point cores and margins of 0.5: 1.004 - 0.5 - 0.5 =
    // 0.004, which is within 0.005 and counts as touching.
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, r))
        return r.distance - a.getMargin() - b.getMargin() <= ContactThreshold;
    if (r.status == btGjkEpaSolver2::sResults::Penetrating)
        return true;
    return btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, r); // a degenerate simplex
}

// Tests the triangles of a mesh against a convex (given in the mesh's space) until one touches.
class TriangleTest : public btTriangleCallback
{
  public:
    // Holds references to the convex and its pose, so both must outlive the test. MeshTouch keeps
    // them alive for the whole query.
    TriangleTest(const btConvexShape& convex, const btTransform& convexPose, btScalar triangleMargin)
        : m_convex(convex), m_pose(convexPose), m_margin(triangleMargin)
    {
    }
    bool Touched() const { return m_touched; }
    bool Test(const btVector3* triangle)
    {
        // The first hit is remembered and later triangles are skipped. This keeps the fallback
        // traversal cheap, because Bullet goes on calling processTriangle after a hit.
        if (m_touched)
            return true;
        btTriangleShape t(triangle[0], triangle[1], triangle[2]);
        // The triangle takes over the mesh's margin because ConvexTouch subtracts the margin of
        // each shape. The identity pose fits, since the corners are already in mesh space.
        t.setMargin(m_margin);
        m_touched = ConvexTouch(m_convex, m_pose, t, btTransform::getIdentity());
        return m_touched;
    }
    void processTriangle(btVector3* triangle, int, int) override { Test(triangle); }

  private:
    const btConvexShape& m_convex;
    const btTransform& m_pose;
    btScalar m_margin;
    bool m_touched = false;
};

// Walks the mesh's quantized tree over the query box and stops at the first triangle that touches.
// Returns false when the mesh's data is not in the layout this walk reads (the caller falls back).
bool WalkTree(btBvhTriangleMeshShape& mesh, const btVector3& lo, const btVector3& hi, TriangleTest& test,
              bool& touched)
{
    btOptimizedBvh* bvh = mesh.getOptimizedBvh();
    btStridingMeshInterface* data = mesh.getMeshInterface();
    // The walk reads part 0 only and compares quantized boxes, so a mesh with several parts or an
    // unquantized tree goes to the fallback.
    if (!bvh || !data || !bvh->isQuantized() || data->getNumSubParts() != 1)
        return false;
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
    PHY_ScalarType vertexType{}, indexType{};
    // This lock is paired with the unlock at the end, which also runs when the layout turns out to
    // be unreadable. Do not return in between.
    data->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices,
                                           indexStride, faceCount, indexType, 0);
    // The casts below read corners as float and indices as 32-bit integers; other formats must not
    // reach them.
    const bool readable = vertexType == PHY_FLOAT && indexType == PHY_INTEGER;
    if (readable)
    {
        unsigned short qlo[3], qhi[3];
        // The last argument picks the rounding: the lower corner is rounded down and the upper one
        // up, so the integer box never cuts off part of the query box.
        bvh->quantizeWithClamp(qlo, lo, 0);
        bvh->quantizeWithClamp(qhi, hi, 1);
        const btVector3 scale = data->getScaling();
        const QuantizedNodeArray& nodes = bvh->getQuantizedNodeArray();
        // The escape index of an inner root is the number of nodes in the whole tree, while the
        // array may be larger than that. A mesh with a single triangle has a leaf as root, which
        // carries no escape index, so the end is 1.
        const int end = nodes.size() == 0 ? 0 : nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
        for (int i = 0; i < end && !touched;)
        {
            const btQuantizedBvhNode& n = nodes[i];
            const bool overlap = qlo[0] <= n.m_quantizedAabbMax[0] && qhi[0] >= n.m_quantizedAabbMin[0] &&
                                 qlo[1] <= n.m_quantizedAabbMax[1] && qhi[1] >= n.m_quantizedAabbMin[1] &&
                                 qlo[2] <= n.m_quantizedAabbMax[2] && qhi[2] >= n.m_quantizedAabbMin[2];
            if (overlap && n.isLeafNode())
            {
                const int face = n.getTriangleIndex();
                // A face number outside the mesh is passed over, and so is a triangle with a
                // corner index outside the vertex array.
                if (face >= 0 && face < faceCount)
                {
                    const auto* corner = reinterpret_cast<const int*>(indices + face * indexStride);
                    btVector3 triangle[3];
                    bool valid = true;
                    for (int k = 0; k < 3; ++k)
                    {
                        if (corner[k] < 0 || corner[k] >= vertexCount)
                        {
                            valid = false;
                            break;
                        }
                        const auto* v = reinterpret_cast<const float*>(vertices + corner[k] * vertexStride);
                        // Vertices are stored unscaled, while the tree and the query box are in
                        // scaled mesh space.
                        triangle[k] = btVector3(v[0], v[1], v[2]) * scale;
                    }
                    touched = valid && test.Test(triangle);
                }
            }
            // Nodes lie in depth-first order, so a step of 1 enters an overlapping node's children
            // or passes a leaf. An inner node that misses is skipped with all below it: at index 4
            // with escape index 7, the walk goes on at 11.
            i += (overlap || n.isLeafNode()) ? 1 : n.getEscapeIndex();
        }
    }
    data->unLockReadOnlyVertexBase(0);
    // False means that no triangle was looked at and touched is unchanged, so it must not be read
    // as "no contact".
    return readable;
}

// Moves the convex into mesh space once rather than moving each triangle into the world. With no
// rotation, a mesh at x = 10 and a convex at x = 12 put the convex at x = 2.
bool MeshTouch(const btBvhTriangleMeshShape& mesh, const btTransform& meshPose, const btConvexShape& convex,
               const btTransform& convexPose)
{
    const btTransform inMesh = meshPose.inverseTimes(convexPose);
    btVector3 lo, hi;
    convex.getAabb(inMesh, lo, hi);
    const btVector3 slack(ContactThreshold, ContactThreshold, ContactThreshold);
    // Without this widening, a triangle lying just outside the convex's box but within the contact
    // threshold would never reach ConvexTouch.
    lo -= slack;
    hi += slack;
    btVector3 meshLo, meshHi;
    mesh.getAabb(btTransform::getIdentity(), meshLo, meshHi);
    if (!TestAabbAgainstAabb2(lo, hi, meshLo, meshHi))
        return false;
    TriangleTest test(convex, inMesh, mesh.getMargin());
    bool touched = false;
    // Bullet's own traversal cannot stop early; it stays as the fallback for other mesh layouts.
    auto& shape = const_cast<btBvhTriangleMeshShape&>(mesh);
    if (!WalkTree(shape, lo, hi, test, touched))
    {
        // The traversal returns nothing, so the answer is fetched from the test object.
        shape.processAllTriangles(&test, lo, hi);
        touched = test.Touched();
    }
    return touched;
}

// Whether two leaves touch. Two triangle meshes never do (Bullet has no test for them either).
bool LeavesTouch(const Leaf& a, const Leaf& b)
{
    // The boxes rule out most work before GJK or a mesh walk. Widening one of them is enough, as
    // the threshold is the whole allowed gap between the two shapes.
    btVector3 loA, hiA, loB, hiB;
    a.shape->getAabb(a.pose, loA, hiA);
    b.shape->getAabb(b.pose, loB, hiB);
    const btVector3 slack(ContactThreshold, ContactThreshold, ContactThreshold);
    if (!TestAabbAgainstAabb2(loA - slack, hiA + slack, loB, hiB))
        return false;
    // These helpers return null when the leaf is of another kind, so the checks below also guard
    // the casts. A leaf that is neither convex nor a triangle mesh touches nothing.
    const auto mesh = [](const Leaf& l)
    {
        return l.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE
                   ? static_cast<const btBvhTriangleMeshShape*>(l.shape)
                   : nullptr;
    };
    const auto convex = [](const Leaf& l)
    { return l.shape->isConvex() ? static_cast<const btConvexShape*>(l.shape) : nullptr; };
    if (convex(a) && convex(b))
        return ConvexTouch(*convex(a), a.pose, *convex(b), b.pose);
    if (mesh(a) && convex(b))
        return MeshTouch(*mesh(a), a.pose, *convex(b), b.pose);
    // Swapping the arguments is harmless, because only a yes or no comes back and the caller keeps
    // the indices in its own order.
    if (convex(a) && mesh(b))
        return MeshTouch(*mesh(b), b.pose, *convex(a), a.pose);
    return false;
}

// Stands in for Bullet's narrowphase on a pair with a trigger: a trigger reports only whether it
// overlaps, so no manifold is built, and a mesh stops at its first touching triangle. Lives in the
// broadphase pair like any collision algorithm, so its answer lasts exactly as long as a manifold
// would, and is kept unchanged while neither object is awake.
class TriggerOverlap final : public btCollisionAlgorithm
{
  public:
    // Each instance enters itself in the world's set and leaves it on destruction. CollectContacts
    // finds the overlaps through that set, and Dispatcher uses it to tell these algorithms from
    // Bullet's own. The set must therefore outlive every instance.
    TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info,
                   std::unordered_set<btCollisionAlgorithm*>& live, const btCollisionObject* a,
                   const btCollisionObject* b)
        : btCollisionAlgorithm(info), m_live(live), a(a), b(b)
    {
        m_live.insert(this);
    }
    ~TriggerOverlap() override { m_live.erase(this); }
    TriggerOverlap(const TriggerOverlap&) = delete;
    TriggerOverlap& operator=(const TriggerOverlap&) = delete;

    // Empty on purpose: the work is done in Update, which Dispatcher::Near calls directly, and a
    // trigger must produce no contact points.
    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                          const btDispatcherInfo&, btManifoldResult*) override
    {
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        // A fraction of 1 means no impact before the end of the motion, so a trigger never
        // shortens a body's path.
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

    // Rebuilds the list by testing each leaf of one object against each leaf of the other. A
    // compound whose children 0 and 2 touch a single sphere gives (0, -1) and (2, -1).
    void Update()
    {
        touching.clear();
        // Kept between calls to save allocations, and per thread so that updates on different
        // threads do not share buffers.
        static thread_local std::vector<Leaf> leavesA, leavesB;
        Leaves(a, leavesA);
        Leaves(b, leavesB);
        for (const Leaf& la : leavesA)
            for (const Leaf& lb : leavesB)
                if (LeavesTouch(la, lb))
                    touching.emplace_back(la.index, lb.index);
    }

  private:
    std::unordered_set<btCollisionAlgorithm*>& m_live;

  public:
    const btCollisionObject* a;
    const btCollisionObject* b;
    /// Child indices of the touching leaves of `a` and `b`.
    std::vector<std::pair<int, int>> touching;
};

// Bullet's dispatcher with its own near callback, which chooses the narrowphase for each pair. The
// set is held by reference and belongs to PhysicsWorld.
class Dispatcher : public btCollisionDispatcher
{
  public:
    Dispatcher(btCollisionConfiguration* config, std::unordered_set<btCollisionAlgorithm*>& live)
        : btCollisionDispatcher(config), live(live)
    {
        setNearCallback(&Near);
    }
    std::unordered_set<btCollisionAlgorithm*>& live;

  private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
    {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!IsTriggerObject(a) && !IsTriggerObject(b))
        {
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        // Bullet answers no when both objects are inactive. Returning here leaves the last list of
        // touching leaves in place, so a sleeping overlap does not end.
        if (!dispatcher.needsCollision(a, b))
            return;
        auto& self = static_cast<Dispatcher&>(dispatcher);
        if (!pair.m_algorithm)
        {
            btCollisionAlgorithmConstructionInfo ci;
            ci.m_dispatcher1 = &dispatcher;
            // The memory comes from the dispatcher because Bullet destroys the algorithm and gives
            // the memory back to the dispatcher when the pair goes. An ordinary new would not
            // match that release.
            void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(TriggerOverlap));
            pair.m_algorithm = new (memory) TriggerOverlap(ci, self.live, a, b);
        }
        // Only algorithms found in the set are TriggerOverlap objects, and the cast below depends
        // on this check.
        if (!self.live.contains(pair.m_algorithm))
        {
            // A pair made before either side became a trigger keeps Bullet's algorithm.
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        static_cast<TriggerOverlap*>(pair.m_algorithm)->Update();
    }
};
} // namespace

// Builds the Bullet parts in order of dependence, since each later one keeps plain pointers to
// earlier ones. The contact callback is a global of Bullet, so every world shares the same
// function. The filter must be in place before the first object is added, as pairs are judged when
// they form.
PhysicsWorld::PhysicsWorld(const Scene* scene, int sceneHandle) : m_scene(scene), m_sceneHandle(sceneHandle)
{
    gContactAddedCallback = &CombineMaterials;
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<Dispatcher>(m_config.get(), m_triggerOverlaps);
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

// With zero substeps allowed, Bullet takes one step of exactly the given length and neither saves
// up time nor interpolates. A length of practically zero makes no step.
void PhysicsWorld::Step(float seconds)
{
    m_world->stepSimulation(seconds, 0, seconds);
}

// Call this once after each step. A second call would push the current pairs into the previous map
// and lose the real earlier step, against which new and ended contacts can be told.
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
            // Bullet keeps points of shapes that have drifted slightly apart. They are left out,
            // so a manifold made only of such points creates no pair.
            if (pt.getDistance() > ContactThreshold)
                continue;
            Collider* c0 = PhysicsSystem::ColliderOf(o0, pt.m_index0);
            Collider* c1 = PhysicsSystem::ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            bool swap = false;
            // Several points, and several manifolds, can lead to the same entry. A trigger can
            // still show up in a manifold when its pair kept Bullet's algorithm; it is then noted
            // without points or impulse.
            ContactPair& pair = Touching(c0, c1, c0->IsTrigger() || c1->IsTrigger(), awake, swap);
            if (pair.trigger)
                continue;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normalOn0 = bullet::FromBt(pt.m_normalWorldOnB);
            // Everything is stored as seen from a, the collider with the lower id. If c0 has id 9
            // and c1 has id 4, they are swapped: the point is taken on body 1 and a normal of (0,
            // 1, 0) becomes (0, -1, 0).
            const Vector3 point = bullet::FromBt(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            const Vector3 normalOnA = swap ? -normalOn0 : normalOn0;
            pair.points.push_back({point, normalOnA, pt.getDistance()});
            // Sums the normal impulses over all points of the pair; friction is not part of it.
            pair.impulseOnA += normalOnA * pt.getAppliedImpulse();
            // Only the first point sets the relative velocity, so later points of the pair do not
            // alter it.
            if (pair.points.size() == 1)
                pair.velocityOfAOverB = PointVelocity(a->AttachedRigidbody(), point) -
                                        PointVelocity(b->AttachedRigidbody(), point);
        }
    }
    for (const btCollisionAlgorithm* algorithm : m_triggerOverlaps)
    {
        // The cast holds because only TriggerOverlap's constructor puts anything into this set.
        const auto* t = static_cast<const TriggerOverlap*>(algorithm);
        const bool awake = t->a->isActive() || t->b->isActive();
        for (const auto& [indexA, indexB] : t->touching)
        {
            Collider* c0 = PhysicsSystem::ColliderOf(t->a, indexA);
            Collider* c1 = PhysicsSystem::ColliderOf(t->b, indexB);
            if (!c0 || !c1 || c0 == c1)
                continue;
            bool swap = false;
            // The entry itself is the result, so the returned reference and the swap flag are not
            // needed.
            Touching(c0, c1, true, awake, swap);
        }
    }
}

ContactPair& PhysicsWorld::Touching(Collider* c0, Collider* c1, bool trigger, bool awake, bool& swapped)
{
    // One entry per collider pair, the lower instance id first.
    swapped = c1->InstanceId() < c0->InstanceId();
    // Ids 12 and 7 always give the key (7, 12), whichever side Bullet names first, so a pair is
    // matched between steps.
    Collider* a = swapped ? c1 : c0;
    Collider* b = swapped ? c0 : c1;
    // An existing entry is left as it is, so the trigger flag of the first touch stays. The
    // returned reference remains valid while other pairs are added, because map nodes do not move.
    auto [it, isNew] = m_current.try_emplace({a->InstanceId(), b->InstanceId()});
    ContactPair& pair = it->second;
    if (isNew)
    {
        pair.a = a;
        pair.b = b;
        pair.trigger = trigger;
        pair.velocityOfAOverB = {};
    }
    // One awake contribution is enough to mark the whole pair awake.
    pair.anyAwake = pair.anyAwake || awake;
    return pair;
}

// Clears both maps, so that neither the current nor the previous step still names the collider.
// This scans all pairs, as the id may be in either half of the key.
void PhysicsWorld::ForgetCollider(uint64_t colliderId)
{
    for (PairMap* map : {&m_current, &m_previous})
        std::erase_if(*map, [colliderId](const auto& e)
                      { return e.first.first == colliderId || e.first.second == colliderId; });
}

} // namespace engine
