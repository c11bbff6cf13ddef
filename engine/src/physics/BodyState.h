#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "physics/PhysicsOwner.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

namespace engine
{

class Collider;
class PhysicsWorld;

/// Simulation state of one rigid body.
struct BodyState
{
    BodyState();
    ~BodyState();

    PhysicsOwner owner;
    bool registered = false;
    bool dirty = true; // compound, mass or mode need a rebuild
    btEmptyShape empty;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;     // compound child order
    std::vector<btTransform> childPoses; // each child's pose in the body's object frame
    Vector3 centerOfMass;                // in the object's rotated frame, metres
    PhysicsWorld* world = nullptr;
    Vector3 writtenPosition; // transform pose as last written or read
    Quaternion writtenRotation = Quaternion::Identity();
    Vector3 preStepVelocity;
    Vector3 preStepAngularVelocity;
    Vector3 preStepCenter;
};

} // namespace engine
