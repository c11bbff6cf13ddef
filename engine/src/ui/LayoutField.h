#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectOffset.h"

namespace engine
{

// Exact comparisons: the vectors' own == is approximate, and a change it misses would leave the layout
// stale.
inline bool SameBits(float a, float b)
{
    return a == b;
}
inline bool SameBits(Vector2 a, Vector2 b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool SameBits(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool SameBits(const Quaternion& a, const Quaternion& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool SameBits(const RectOffset& a, const RectOffset& b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}
template <typename T> bool SameBits(const T& a, const T& b)
{
    return a == b;
}

/// Stores a value the layout reads; marks the layout dirty and answers true when it differs from the
/// stored one.
template <typename T> bool SetLayoutField(T& field, const T& value)
{
    if (SameBits(field, value))
        return false;
    field = value;
    LayoutRebuilder::MarkLayoutDirty();
    return true;
}

} // namespace engine
