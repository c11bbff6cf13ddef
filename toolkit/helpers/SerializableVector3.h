#pragma once

#include "engine/math/Vector3.h"

namespace TamselExtra
{

/// A 3D vector as a plain record of three floats (for formats that want a class, not the engine type).
class SerializableVector3
{
  public:
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    SerializableVector3() = default;
    SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    /// The engine vector.
    engine::Vector3 Vector() const { return {x, y, z}; }
    operator engine::Vector3() const { return Vector(); }
};

} // namespace TamselExtra
