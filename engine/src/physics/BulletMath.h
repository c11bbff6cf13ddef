#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

namespace engine::bullet
{

// Both sides use the same numeric conventions (rotation of column vectors, Hamilton products), so the
// handedness of the engine's world needs no conversion.
inline btVector3 ToBt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(const Vector3& p, const Quaternion& q)
{
    return btTransform(ToBt(q.Normalized()), ToBt(p));
}

inline bool IsFinite(float f)
{
    return std::isfinite(f);
}
inline bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const Quaternion& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace engine::bullet
