#pragma once

namespace engine
{

class Collider;
class Rigidbody;

/// What a Bullet collision object stands for: a collider's own object (static or trigger; `body` is the
/// body a trigger follows) or a rigid body's compound (collider null).
struct PhysicsOwner
{
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
};

} // namespace engine
