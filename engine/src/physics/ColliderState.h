#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "physics/PhysicsOwner.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>
#include <vector>

class btTriangleIndexVertexArray;

namespace engine
{

class Rigidbody;
class PhysicsWorld;
class Transform;

/// Triangle data of a mesh collider, with the lossy scale baked into the positions.
struct CollisionMesh
{
    std::vector<Vector3> positions;
    std::vector<int> indices;
    std::vector<Vector2> uv0;
    std::vector<Vector2> uv1;
    std::vector<btScalar> packed; // positions as Bullet reads them
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

/// Simulation state of one collider.
struct ColliderState
{
    ColliderState();
    ~ColliderState();

    PhysicsOwner owner;
    bool registered = false;
    size_t slot = 0; // index in the system's collider list while registered
    bool shapeDirty = true;
    bool warnedNoShape = false;
    bool warnedConcaveDynamic = false;
    Vector3 builtScale{1, 1, 1};
    std::unique_ptr<btCollisionShape> shape; // exact shape, scaled
    std::unique_ptr<btCollisionShape> hull;  // convex stand-in of a triangle mesh on a dynamic body
    std::unique_ptr<CollisionMesh> mesh;     // triangle data (mesh colliders)
    Vector3 shapeOffset;                     // scaled centre in the object's rotated frame
    btCollisionObject object;                // own world object (static or trigger), also the query proxy
    PhysicsWorld* world = nullptr;           // world holding `object`, or null
    Rigidbody* body = nullptr;               // body whose compound holds the shape, or null
    const Transform* lastParent = nullptr;
    btTransform lastPose;
    bool poseValid = false;
};

} // namespace engine
