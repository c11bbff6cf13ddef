#pragma once

#include "engine/math/Vector2.h"

namespace TamselExtra
{

/// A 2D vector as a plain record of two floats (for formats that want a class, not the engine type).
class SerializableVector2
{
  public:
    float x = 0.f;
    float y = 0.f;

    SerializableVector2() = default;
    SerializableVector2(engine::Vector2 v) : x(v.x), y(v.y) {}
    /// The engine vector.
    engine::Vector2 Vector() const { return {x, y}; }
    operator engine::Vector2() const { return Vector(); }
};

} // namespace TamselExtra
