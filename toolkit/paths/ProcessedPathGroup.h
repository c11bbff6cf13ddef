#pragma once

#include "engine/math/Vector2.h"
#include "toolkit/paths/Interpolation.h"
#include "toolkit/paths/PathGroup.h"

#include <memory>
#include <optional>
#include <vector>

namespace TamselExtra::Pathings
{

/// A PathGroup turned into processed points numbered from 1, walked as one open route.
class ProcessedPathGroup
{
  public:
    /// A processed point with its place in the group and its distance along its own path (which
    /// starts with the jump into the path).
    class PPGPoint : public Point
    {
      public:
        PPGPoint(int index, int pathIndex, int pointIndex, engine::Vector3 pos, engine::Vector3 dir,
                 engine::Vector3 up, float totalDist, float pathDist, float deltaDist)
            : Point(index, pos, dir, up, deltaDist, totalDist), pathIndex(pathIndex), pointIndex(pointIndex),
              pathDist(pathDist)
        {
        }
        int pathIndex = 0;
        int pointIndex = 0;
        float pathDist = 0.f;
    };

    explicit ProcessedPathGroup(PathGroup group);
    /// One path of these positions.
    explicit ProcessedPathGroup(const std::vector<engine::Vector3>& positions);
    /// One path of these positions, (x, y) taken as (x, y, 0).
    explicit ProcessedPathGroup(const std::vector<engine::Vector2>& positions);

    std::vector<std::shared_ptr<PPGPoint>> points;
    int pathCount = 0;
    /// totalDist of the last point (0 without points).
    float length = 0.f;
    PathGroup group;

    /// The processed points of a group, in running order.
    static std::vector<std::shared_ptr<PPGPoint>> Process(const PathGroup& group);

    /// With clamped, dist is clamped to [0, length]; a group never wraps.
    std::optional<Interpolation> Interpolate(float dist, bool clamped = true) const;
    std::optional<Interpolation> InterpolateNormalized(float ratio, bool clamped = true) const;
    /// With clamped, pointIndex (a place in the list, from 0) is clamped into the list first.
    std::optional<Interpolation> InterpolateFromPoint(int pointIndex, float distance,
                                                      bool clamped = true) const;
    std::optional<Interpolation> InterpolatePosition(float index, bool clamped = true) const;
    std::vector<engine::Vector3> Explode(int steps) const;
    std::vector<engine::Vector3> SmoothExplode(int steps) const;
};

} // namespace TamselExtra::Pathings
