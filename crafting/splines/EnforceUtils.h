#pragma once

#include "crafting/splines/BezierControlPointMode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

/// The joint mode rules of a spline: joint j is point 3j and owns the handles 3j - 1 and 3j + 1.
/// Indices outside the lists change nothing.
class EnforceUtils
{
  public:
    /// Free joints keep their handles where they are.
    static void EnforceFree(int index, std::vector<engine::Vector3>& points,
                            const std::vector<BezierControlPointMode>& modes);
    /// Aligned and mirrored joints (not the first nor the last): the handle opposite the one that
    /// moved is put in line with it, at its own distance (aligned) or at the same distance (mirrored).
    static void EnforceAlignedAndMirrowed(int index, std::vector<engine::Vector3>& points,
                                          const std::vector<BezierControlPointMode>& modes);
    /// Smoothed joints: each handle at `smoothed` of the way to the neighbouring joint, then the
    /// neighbouring joints once more.
    static void EnforceSmoothed(int index, std::vector<engine::Vector3>& points,
                                const std::vector<BezierControlPointMode>& modes, float smoothed);
    static void EnforceSmoothed(int index, std::vector<engine::Vector3>& points,
                                const std::vector<BezierControlPointMode>& modes, float smoothed,
                                bool recursion);
    /// angles x (point - pivot) + pivot.
    static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                  engine::Quaternion angles);
};
