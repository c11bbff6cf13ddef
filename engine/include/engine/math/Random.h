#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine
{

/// Seedable xorshift128 generator: the same seed gives the same sequence on every platform.
/// Not thread-safe; each owner keeps its own, Shared() is for main-thread code that does not.
class Random
{
  public:
    /// Generator seeded with seed.
    explicit Random(uint32_t seed = 0);

    /// Restarts the sequence from seed.
    void InitState(uint32_t seed);

    /// Next raw 32-bit value.
    uint32_t NextUInt();
    /// Uniform in [0, 1], both ends possible.
    float Value();
    /// Uniform in [min, max], both ends possible (either order).
    float Range(float min, float max);
    /// Uniform integer in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    /// Uniform point in the disc of radius 1.
    Vector2 InsideUnitCircle();
    /// Uniform point in the ball of radius 1.
    Vector3 InsideUnitSphere();
    /// Uniform unit vector.
    Vector3 OnUnitSphere();
    /// Uniform random rotation.
    Quaternion RotationUniform();
    /// Opaque colour of uniform hue, saturation and value in [0, 1].
    Color ColorHSV();

    /// Process-wide generator, seeded from the clock at first use unless InitState is called on it.
    static Random& Shared();

  private:
    uint32_t m_x = 0;
    uint32_t m_y = 0;
    uint32_t m_z = 0;
    uint32_t m_w = 0;
};

} // namespace engine
