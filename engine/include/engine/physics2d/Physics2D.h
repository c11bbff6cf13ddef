#pragma once

#include <cstdint>

namespace engine
{

/// Settings of the 2D physics: its own layer collision matrix (every pair collides by default).
class Physics2D
{
  public:
    /// Makes the 2D physics ignore (or again report) collisions between two layers 0..31; a layer
    /// outside the range is refused with an error line.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// True when collisions between the two layers are ignored (false for layers outside 0..31).
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Back to every pair colliding, and forgets the overlaps being tracked (tests).
    static void Reset();
};

/// Registers the 2D physics components with the type registry (once, at start-up).
void RegisterPhysics2DTypes();

} // namespace engine
