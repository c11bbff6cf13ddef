/*
 * Moves the handles of a joint to fit its mode, working in place on the caller's point list.
 * Joints themselves stay put; only handles change. Any index of a joint's three points selects it,
 * through (index + 1) / 3.
 */
#include "crafting/splines/EnforceUtils.h"

#include "engine/math/MathUtil.h"

using engine::Vector3;

void EnforceUtils::EnforceFree(int, std::vector<Vector3>&, const std::vector<BezierControlPointMode>&) {}

void EnforceUtils::EnforceAlignedAndMirrowed(int index, std::vector<Vector3>& points,
                                             const std::vector<BezierControlPointMode>& modes)
{
    const int joint = (index + 1) / 3;
    // Indices 0 and 1 belong to the first joint, which has no handle before it; the last joint has
    // none after it.
    if (index < 2 || joint >= static_cast<int>(modes.size()) - 1)
        return;
    const BezierControlPointMode mode = modes[static_cast<size_t>(joint)];
    if (mode != BezierControlPointMode::Aligned && mode != BezierControlPointMode::Mirrored)
        return;
    const int middle = joint * 3;
    if (middle + 1 >= static_cast<int>(points.size()))
        return;
    // The touched handle is kept and the other one follows; if the joint itself was touched, the
    // handle before it is kept. For joint 1, index 4 moves point 2, while index 2 or 3 moves point
    // 4.
    const int fixed = index <= middle ? middle - 1 : middle + 1;
    const int enforced = index <= middle ? middle + 1 : middle - 1;
    const Vector3 centre = points[static_cast<size_t>(middle)];
    Vector3 tangent = centre - points[static_cast<size_t>(fixed)];
    // Mirrored keeps the tangent's length: centre (3, 0, 0) and kept handle (2, 1, 0) put the
    // other at (4, -1, 0). Aligned takes only the direction.
    if (mode == BezierControlPointMode::Aligned)
        tangent = tangent.Normalized() * Vector3::Distance(centre, points[static_cast<size_t>(enforced)]);
    points[static_cast<size_t>(enforced)] = centre + tangent;
}

void EnforceUtils::EnforceSmoothed(int index, std::vector<Vector3>& points,
                                   const std::vector<BezierControlPointMode>& modes, float smoothed)
{
    EnforceSmoothed(index, points, modes, smoothed, true);
}

void EnforceUtils::EnforceSmoothed(int index, std::vector<Vector3>& points,
                                   const std::vector<BezierControlPointMode>& modes, float smoothed,
                                   bool recursion)
{
    const int joint = (index + 1) / 3;
    if (index < 0 || joint >= static_cast<int>(modes.size()) ||
        modes[static_cast<size_t>(joint)] != BezierControlPointMode::Smoothed)
        return;
    const int middle = joint * 3;
    const int count = static_cast<int>(points.size());
    if (middle >= count)
        return;
    const float fraction = engine::math::Clamp01(smoothed);
    if (joint > 0 && middle - 3 >= 0)
    {
        // With fraction 0.5 and joints at x = 0, 3 and 9, the middle joint's handles land at 1.5
        // and 6.
        points[static_cast<size_t>(middle - 1)] = Vector3::Lerp(
            points[static_cast<size_t>(middle)], points[static_cast<size_t>(middle - 3)], fraction);
        // Passing false stops after one step; otherwise two smoothed neighbours would call each
        // other without end.
        if (recursion)
            EnforceSmoothed(middle - 3, points, modes, smoothed, false);
    }
    if (middle + 3 < count)
    {
        points[static_cast<size_t>(middle + 1)] = Vector3::Lerp(
            points[static_cast<size_t>(middle)], points[static_cast<size_t>(middle + 3)], fraction);
        if (recursion)
            EnforceSmoothed(middle + 3, points, modes, smoothed, false);
    }
}

Vector3 EnforceUtils::RotatePointAroundPivot(Vector3 point, Vector3 pivot, engine::Quaternion angles)
{
    return angles * (point - pivot) + pivot;
}
