/*
 * Builds the Bullet shape of one collider from its settings and its transform's scale, then
 * answers closest-point, ray and sphere-sweep queries against that collider alone. Build has to
 * run first: it fills the ColliderState that the other entry points read, and a state left without
 * a shape makes the casts miss and ClosestPoint hand back its input. The scale is baked into the
 * shape's dimensions or vertices, while a box, sphere or capsule centre is kept apart as
 * shapeOffset. Queries fetch the world pose from PhysicsSystem::ShapePose, and both casts end in
 * FillHit, which turns Bullet's result into a RaycastHit.
 */
#include "physics/ShapeFactory.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "physics/BulletMath.h"
#include "physics/ColliderState.h"
#include "physics/PhysicsSystem.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Below this a box or capsule axis counts as zero: Bullet cannot collide with it reliably.
constexpr float SmallestSize = 1e-4f;
// Margins are Bullet's rounding of convex shapes; small ones keep thin game objects true to size.
constexpr float HullMargin = 0.004f;

// Mirroring gives negative scale factors; sizes need only their magnitude.
Vector3 Abs(const Vector3& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

void WarnNoShape(const Collider& c, std::string_view why)
{
    Console::LogWarning(Format("{0} on '{1}': {2}; it takes no part in physics",
                               c.Name().empty() ? "Collider" : c.Name(),
                               c.GetSceneObject() ? c.GetSceneObject()->Name() : std::string(), why));
}

void BuildBox(const BoxCollider& box, const Vector3& scale, ColliderState& st)
{
    // Size (2, 1, 1) under scale (-3, 1, 1) becomes (6, 1, 1), so the half extents below are (3,
    // 0.5, 0.5).
    const Vector3 size = Vector3::Scale(Abs(box.Size()), Abs(scale));
    // The finite tests come first because comparisons with NaN are false, so a NaN size could slip
    // past the minimum test alone.
    if (!bullet::IsFinite(size) || !bullet::IsFinite(box.Center()) ||
        std::min({size.x, size.y, size.z}) < SmallestSize)
    {
        WarnNoShape(box, "the box has a zero or invalid size");
        return;
    }
    const Vector3 half = size * 0.5f;
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // The margin is a tenth of the smallest half extent, capped at 0.04: a half extent of 0.05
    // gives 0.005, and from 0.4 upwards the cap applies. Bullet keeps a box's margin inside its
    // half extents, so the outer size does not change.
    shape->setMargin(std::min(0.04f, 0.1f * std::min({half.x, half.y, half.z})));
    st.shape = std::move(shape);
    // The signed scale is used here, unlike for the size, so that a mirrored object carries its
    // centre to the other side.
    st.shapeOffset = Vector3::Scale(box.Center(), scale);
}

void BuildSphere(const SphereCollider& sphere, const Vector3& scale, ColliderState& st)
{
    const Vector3 a = Abs(scale);
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, -3, 2)
    // becomes 1.5.
    const float radius = sphere.Radius() * std::max({a.x, a.y, a.z});
    // The lower limit also turns away a negative radius.
    if (!std::isfinite(radius) || radius < SmallestSize || !bullet::IsFinite(sphere.Center()))
    {
        WarnNoShape(sphere, "the sphere has a zero or invalid radius");
        return;
    }
    st.shape = std::make_unique<btSphereShape>(radius);
    st.shapeOffset = Vector3::Scale(sphere.Center(), scale);
}

void BuildCapsule(const CapsuleCollider& capsule, const Vector3& scale, ColliderState& st)
{
    const Vector3 a = Abs(scale);
    const int axis = capsule.Direction();
    // The radius follows the larger of the two scale axes across the capsule, while the height
    // follows the axis along it. A y capsule of radius 0.5 and height 2 under scale (2, 3, 1) gets
    // radius 1 and height 6.
    const float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    const float radius = capsule.Radius() * across;
    const float height = capsule.Height() * a[axis];
    if (!std::isfinite(radius) || !std::isfinite(height) || radius < SmallestSize ||
        !bullet::IsFinite(capsule.Center()))
    {
        WarnNoShape(capsule, "the capsule has a zero or invalid radius");
        return;
    }
    // Height counts both round caps, but Bullet wants only the distance between the cap centres:
    // height 2 with radius 0.5 leaves 1. A height below twice the radius is clamped to 0, which
    // leaves a sphere.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    // Bullet has a class for each axis; the plain btCapsuleShape stands along y.
    if (axis == 0)
        st.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
    else if (axis == 2)
        st.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    else
        st.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    st.shapeOffset = Vector3::Scale(capsule.Center(), scale);
}

// Copies the mesh with the scale applied, checks it, and makes either a convex hull or a static
// triangle tree from it. The state is written only at the end, so an early return leaves the
// collider without shape and mesh, as Build had reset them.
void BuildMesh(const MeshCollider& collider, const Vector3& scale, ColliderState& st)
{
    const Mesh* mesh = collider.SharedMesh();
    // A collider with no mesh assigned is skipped without a warning.
    if (!mesh)
        return;
    auto data = std::make_unique<CollisionMesh>();
    const std::vector<Vector3>& vertices = mesh->Vertices();
    data->indices = mesh->AllTriangles();
    const int count = static_cast<int>(vertices.size());
    if (data->indices.size() < 3 || data->indices.size() % 3 != 0)
    {
        WarnNoShape(collider, "the mesh has no triangles");
        return;
    }
    // Bullet and the query code index the vertices unchecked, so one bad index rejects the whole
    // mesh here.
    for (int index : data->indices)
        if (index < 0 || index >= count)
        {
            WarnNoShape(collider, "the mesh has a triangle index outside its vertices");
            return;
        }
    // Starting inverted lets the first vertex set both corners.
    Vector3 lo = Vector3::PositiveInfinity();
    Vector3 hi = Vector3::NegativeInfinity();
    data->positions.reserve(vertices.size());
    for (const Vector3& v : vertices)
    {
        if (!bullet::IsFinite(v))
        {
            WarnNoShape(collider, "the mesh has a non-finite vertex");
            return;
        }
        const Vector3 p = Vector3::Scale(v, scale);
        data->positions.push_back(p);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    const Vector3 extent = hi - lo;
    // Only the largest side has to reach the limit, so a flat 10 by 0 by 10 plane is accepted
    // while a mesh shrunk to a point is not.
    if (!bullet::IsFinite(extent) || std::max({extent.x, extent.y, extent.z}) < SmallestSize)
    {
        WarnNoShape(collider, "the mesh has no extent");
        return;
    }
    // A mirroring scale turns the winding over; swap it back so front faces stay front faces.
    if (scale.x * scale.y * scale.z < 0.0f)
        for (size_t i = 0; i + 2 < data->indices.size(); i += 3)
            std::swap(data->indices[i + 1], data->indices[i + 2]);
    // Kept next to the scaled vertices so that FillHit can interpolate texture coordinates at a
    // hit.
    mesh->GetUVs(0, data->uv0);
    mesh->GetUVs(1, data->uv1);

    if (collider.Convex())
    {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; the single recalcLocalAabb
        // afterwards covers them all and must not be dropped.
        for (const Vector3& p : data->positions)
            hull->addPoint(bullet::ToBt(p), false);
        hull->recalcLocalAabb();
        hull->setMargin(HullMargin);
        st.shape = std::move(hull);
    }
    else
    {
        // Positions are flattened to three scalars per vertex so that the layout matches the
        // stride given to Bullet.
        data->packed.reserve(data->positions.size() * 3);
        for (const Vector3& p : data->positions)
            data->packed.insert(data->packed.end(), {p.x, p.y, p.z});
        // Bullet keeps pointers to the index and vertex buffers instead of copying them. Neither
        // vector may be resized after this, and both must outlive the shape.
        data->arrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(data->indices.size() / 3), data->indices.data(),
            static_cast<int>(3 * sizeof(int)), count, data->packed.data(),
            static_cast<int>(3 * sizeof(btScalar)));
        // The last argument asks for a bounding tree with quantized nodes, which takes less
        // memory.
        st.shape = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true);
    }
    // Moving the unique_ptr leaves the heap buffers where they are, so the pointers held by Bullet
    // stay valid. A convex collider keeps the data too, because ClosestPoint walks its triangles.
    st.mesh = std::move(data);
}

// Tests the corners, then the edges, then falls through to the interior, using only dot products.
// For a (0,0,0), b (1,0,0), c (0,1,0) and p (0.25, 0.25, 1), no earlier region matches; va is 0.5,
// vb and vc are 0.25, and the result is (0.25, 0.25, 0).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c)
{
    // Voronoi regions of the triangle (Ericson, Real-Time Collision Detection 5.1.5).
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // With vc at or below zero the point lies beyond edge ab, and the signs of d1 and d3 place its
    // projection between the ends. For the same triangle and p (0.25, -1, 0), d1 is 0.25 and d3 is
    // -0.75, so the answer lies a quarter of the way along. The tests for ac and bc work alike.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Returns the weights of a, b and c, which add up to 1, by solving a two by two system of dot
// products. With a (0,0,0), b (2,0,0), c (0,2,0) and p (1, 0.5, 0) the weights are (0.25, 0.5,
// 0.25).
Vector3 Barycentric(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
    const float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
    const float denom = d00 * d11 - d01 * d01;
    // A triangle without area has no unique weights; all the weight goes to a, which avoids the
    // division by nearly zero.
    if (std::fabs(denom) < 1e-20f)
        return {1, 0, 0};
    const float v = (d11 * d20 - d01 * d21) / denom;
    const float w = (d00 * d21 - d01 * d20) / denom;
    return {1.0f - v - w, v, w};
}

Vector2 Interpolate(const std::vector<Vector2>& uv, int i0, int i1, int i2, const Vector3& bary,
                    size_t vertexCount)
{
    // A UV set that is absent or does not match the vertex count yields a default Vector2, and the
    // indices below stay within the array.
    if (uv.size() != vertexCount)
        return {};
    return uv[i0] * bary.x + uv[i1] * bary.y + uv[i2] * bary.z;
}

// Fills the fields common to all shapes, then the triangle fields for non-convex mesh colliders
// only. The point and normal are expected in world space; hit is reset first, so nothing from an
// earlier query remains.
void FillHit(Collider& c, const btTransform& pose, const Vector3& point, const Vector3& normal,
             float distance, int triangle, RaycastHit& hit)
{
    hit = RaycastHit{};
    hit.point = point;
    hit.normal = normal.Normalized();
    hit.distance = distance;
    hit.collider = &c;
    hit.rigidbody = c.AttachedRigidbody();
    const CollisionMesh* mesh = c.State().mesh.get();
    const auto* meshCollider = dynamic_cast<const MeshCollider*>(&c);
    // Hits on a convex collider are against its hull, whose faces do not correspond to the mesh
    // triangles, so triangle data is left at its defaults.
    if (!mesh || !meshCollider || meshCollider->Convex() || triangle < 0 ||
        static_cast<size_t>(triangle) * 3 + 2 >= mesh->indices.size())
        return;
    hit.triangleIndex = triangle;
    const int i0 = mesh->indices[triangle * 3], i1 = mesh->indices[triangle * 3 + 1],
              i2 = mesh->indices[triangle * 3 + 2];
    // The stored positions are in shape space with the scale applied, so the world point goes back
    // through the inverse pose before it is weighed against them.
    const Vector3 local = bullet::FromBt(pose.invXform(bullet::ToBt(point)));
    hit.barycentricCoordinate =
        Barycentric(local, mesh->positions[i0], mesh->positions[i1], mesh->positions[i2]);
    hit.textureCoord = Interpolate(mesh->uv0, i0, i1, i2, hit.barycentricCoordinate, mesh->positions.size());
    hit.textureCoord2 = Interpolate(mesh->uv1, i0, i1, i2, hit.barycentricCoordinate, mesh->positions.size());
}

// Keeps the nearest ray hit with its triangle index and world normal. The caller has to set basis
// to the rotation of the shape's pose before the cast.
struct NearestRay : btCollisionWorld::RayResultCallback
{
    btVector3 normal;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override
    {
        if (r.m_hitFraction < m_closestHitFraction)
        {
            m_closestHitFraction = r.m_hitFraction;
            // The inherited hasHit looks at this pointer, so without it every cast would count as
            // a miss.
            m_collisionObject = r.m_collisionObject;
            normal = normalInWorldSpace ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal;
            // Bullet passes shape info for triangle hits but null for plain convex shapes; -1 then
            // stands for no triangle.
            triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        }
        // The returned fraction tells Bullet to ignore anything farther away from now on.
        return m_closestHitFraction;
    }
    btMatrix3x3 basis;
};

struct NearestSweep : btCollisionWorld::ClosestConvexResultCallback
{
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        // The triangle has to be noted before the base call, which lowers m_closestHitFraction to
        // this hit and would make the comparison false.
        if (r.m_hitFraction < m_closestHitFraction)
            triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
} // namespace

void ShapeFactory::Build(Collider& c, const Vector3& lossyScale)
{
    ColliderState& st = c.State();
    // The shape is released before the mesh because a triangle shape points into the mesh's
    // arrays.
    st.shape.reset();
    st.hull.reset();
    st.mesh.reset();
    st.shapeOffset = {};
    if (!bullet::IsFinite(lossyScale))
    {
        WarnNoShape(c, "the transform's scale is not finite");
        return;
    }
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c))
        BuildBox(*box, lossyScale, st);
    else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        BuildSphere(*sphere, lossyScale, st);
    else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c))
        BuildCapsule(*capsule, lossyScale, st);
    else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c))
        BuildMesh(*mesh, lossyScale, st);
    if (st.shape)
    {
        // The user pointer leads from a Bullet shape back to its collider. The state owns the
        // shape; the collision object only borrows it.
        st.shape->setUserPointer(&c);
        st.object.setCollisionShape(st.shape.get());
    }
}

// Bullet's triangle tree shape is for static geometry, so a concave mesh gets a hull, built on
// first request and reused until Build resets it. Returns null when the collider has no shape.
btCollisionShape* ShapeFactory::DynamicShape(Collider& c)
{
    ColliderState& st = c.State();
    if (!st.shape || !st.shape->isConcave() || !st.mesh)
        return st.shape.get();
    if (!st.hull)
    {
        if (!st.warnedConcaveDynamic)
            Console::LogWarning(
                Format("MeshCollider on '{0}': a triangle mesh cannot move with a dynamic body; it "
                       "collides as its convex hull",
                       c.GetSceneObject()->Name()));
        // Build does not clear this flag, so rebuilding the shape does not repeat the warning.
        st.warnedConcaveDynamic = true;
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& p : st.mesh->positions)
            hull->addPoint(bullet::ToBt(p), false);
        hull->recalcLocalAabb();
        hull->setMargin(HullMargin);
        st.hull = std::move(hull);
    }
    return st.hull.get();
}

// Moves the point into shape space, solves it there per shape type and moves the answer back.
// Because q starts as p, a point within a box, sphere or capsule comes back as it was.
Vector3 ShapeFactory::ClosestPoint(Collider& c, const Vector3& point)
{
    ColliderState& st = c.State();
    if (!st.shape)
        return point;
    const btTransform pose = PhysicsSystem::ShapePose(c);
    const Vector3 p = bullet::FromBt(pose.invXform(bullet::ToBt(point)));
    Vector3 q = p;
    switch (st.shape->getShapeType())
    {
    case BOX_SHAPE_PROXYTYPE:
    {
        const Vector3 half =
            bullet::FromBt(static_cast<btBoxShape*>(st.shape.get())->getHalfExtentsWithMargin());
        // Clamping each axis is enough for a box: half extents (1, 1, 1) and p (3, 0.5, -2) give
        // (1, 0.5, -1).
        q = Vector3::Max(-half, Vector3::Min(half, p));
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
    {
        const float r = static_cast<btSphereShape*>(st.shape.get())->getRadius();
        // Comparing squares saves a root for inner points, and the division is reached only with a
        // length above the radius, so never with zero.
        if (p.SqrMagnitude() > r * r)
            q = p * (r / p.Magnitude());
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE:
    {
        // The x and z capsules derive from btCapsuleShape and share its type value, so one case
        // serves all three, with getUpAxis giving the direction.
        const auto* capsule = static_cast<btCapsuleShape*>(st.shape.get());
        const int axis = capsule->getUpAxis();
        const float r = capsule->getRadius();
        Vector3 onAxis;
        // The half height excludes the caps, so this is the nearest point of the inner segment.
        // With radius 0.5, half height 1 along y and p (2, 0.5, 0), it is (0, 0.5, 0) and q
        // becomes (0.5, 0.5, 0).
        onAxis[axis] = std::clamp(p[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
        const Vector3 d = p - onAxis;
        if (d.SqrMagnitude() > r * r)
            q = onAxis + d * (r / d.Magnitude());
        break;
    }
    default:
    {
        // Triangle meshes and convex hulls both arrive here. Every triangle is tried, so the cost
        // grows with the size of the mesh.
        const CollisionMesh* mesh = st.mesh.get();
        if (!mesh)
            break;
        float best = math::Infinity;
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
        {
            const Vector3 candidate =
                ClosestOnTriangle(p, mesh->positions[mesh->indices[i]], mesh->positions[mesh->indices[i + 1]],
                                  mesh->positions[mesh->indices[i + 2]]);
            const float d = (candidate - p).SqrMagnitude();
            if (d < best)
            {
                best = d;
                q = candidate;
            }
        }
        break;
    }
    }
    return bullet::FromBt(pose * bullet::ToBt(q));
}

bool ShapeFactory::Raycast(Collider& c, const Vector3& from, const Vector3& direction, float length,
                           RaycastHit& hit)
{
    ColliderState& st = c.State();
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!st.shape || !(length > 0.0f))
        return false;
    const btTransform pose = PhysicsSystem::ShapePose(c);
    const btVector3 a = bullet::ToBt(from);
    const btVector3 b = bullet::ToBt(from + direction * length);
    NearestRay result;
    result.basis = pose.getBasis();
    // Triangles met from behind are ignored, which is why BuildMesh has to correct the winding of
    // mirrored meshes. The other flag selects Bullet's GJK cast for convex shapes.
    result.m_flags =
        btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), a),
                                    btTransform(btQuaternion::getIdentity(), b), &st.object, st.shape.get(),
                                    pose, result);
    if (!result.hasHit())
        return false;
    // The hit fraction runs from 0 to 1 along the ray: 0.25 of a length of 20 is a distance of 5.
    // This holds only while direction has unit length.
    const float distance = result.m_closestHitFraction * length;
    FillHit(c, pose, from + direction * distance, bullet::FromBt(result.normal), distance, result.triangle,
            hit);
    return true;
}

bool ShapeFactory::SphereCast(Collider& c, const Vector3& from, const Vector3& direction, float radius,
                              float length, RaycastHit& hit)
{
    ColliderState& st = c.State();
    if (!st.shape || !(length > 0.0f))
        return false;
    const btTransform pose = PhysicsSystem::ShapePose(c);
    const btVector3 a = bullet::ToBt(from);
    const btVector3 b = bullet::ToBt(from + direction * length);
    btSphereShape sphere(radius);
    NearestSweep result(a, b);
    btCollisionWorld::objectQuerySingle(&sphere, btTransform(btQuaternion::getIdentity(), a),
                                        btTransform(btQuaternion::getIdentity(), b), &st.object,
                                        st.shape.get(), pose, result, 0.0f);
    // A fraction of zero means the sphere already touches the collider at its start; that counts
    // as no hit.
    if (!result.hasHit() || result.m_closestHitFraction <= 0.0f)
        return false;
    const float distance = result.m_closestHitFraction * length;
    // The point is where the surfaces touch, whereas the distance is how far the sphere's centre
    // has travelled.
    FillHit(c, pose, bullet::FromBt(result.m_hitPointWorld), bullet::FromBt(result.m_hitNormalWorld),
            distance, result.triangle, hit);
    return true;
}

} // namespace engine
