#pragma once

namespace engine
{

/// Surface response of a collider. Two touching colliders use the average of their values.
struct PhysicsMaterial
{
    /// Coulomb friction coefficient, 0 (ice) and up.
    float friction = 0.6f;
    /// Restitution 0 (no bounce) to 1 (elastic).
    float bounciness = 0.0f;
};

} // namespace engine
