/*
 * Overloads of one name turn vectors and rectangles into text for test messages. They are inline,
 * so several test sources can include the header without duplicate definitions.
 */
#pragma once

#include "engine/core/Text.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

#include <string>

// Readable failure messages for the engine's value types.
namespace geometry_test
{

inline std::string Show(engine::Vector2 v)
{
    return engine::Format("({0}, {1})", v.x, v.y);
}
inline std::string Show(engine::Vector3 v)
{
    return engine::Format("({0}, {1}, {2})", v.x, v.y, v.z);
}
inline std::string Show(engine::Vector3Int v)
{
    return engine::Format("({0}, {1}, {2})", v.x, v.y, v.z);
}
// Prints the corner and then the size: a rectangle from (1, 1) to (3, 4) reads Rect(1, 1, 2, 3).
inline std::string Show(const engine::Rect& r)
{
    return engine::Format("Rect({0}, {1}, {2}, {3})", r.x, r.y, r.width, r.height);
}
inline std::string Show(const engine::RectInt& r)
{
    return engine::Format("RectInt({0}, {1}, {2}, {3})", r.x, r.y, r.width, r.height);
}

} // namespace geometry_test
