#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <optional>
#include <vector>

namespace engine
{
class Component;
}

namespace TamselExtra::Pathings
{

/// Polylines walked as one route: from the last point of one path straight to the first of the next.
/// Positions are local to a scene object. Points are counted in running order, path 0's first.
class PathGroup
{
  public:
    /// One polyline.
    class Path
    {
      public:
        std::vector<engine::Vector3> points;
        int Count() const { return static_cast<int>(points.size()); }
        const engine::Vector3& operator[](int i) const { return points.at(static_cast<size_t>(i)); }
        engine::Vector3& operator[](int i) { return points.at(static_cast<size_t>(i)); }
    };

    /// One point with its place in the group.
    struct PointDetail
    {
        engine::Vector3 position;
        int pathIndex = 0;
        int pointIndex = 0;
    };

    std::vector<Path> paths;

    /// The total number of points.
    int DetailsCount() const;
    /// The point with that running number; -1 and below count from the end once. Nothing outside.
    std::optional<PointDetail> GetDetail(int index) const;
    std::optional<PointDetail> FirstDetail() const { return GetDetail(0); }
    std::optional<PointDetail> LastDetail() const { return GetDetail(-1); }
    /// Appends one detail per point, in running order, to cachedList (not emptied first) and returns it.
    std::vector<PointDetail>& ExplodeGroup(std::vector<PointDetail>& cachedList) const;
    std::vector<PointDetail> ExplodeGroup() const;
    /// The position at a fractional running number: the first point below 0, the last from n - 1 on;
    /// the zero vector for a group without points, and the only point of a one-point group.
    engine::Vector3 GetPosition(float index) const;
    /// The number of points in the paths before pathIndex.
    int GetPointsUntilPath(int pathIndex) const;
    /// From target's local space to world space (unchanged without a target), and back.
    static engine::Vector3 WorldPos(engine::Vector3 localPos, const engine::Component* target);
    static engine::Vector3 LocalPos(engine::Vector3 worldPos, const engine::Component* target);
    /// Debug lines in world space: each path's segments in cpoints at 0.6 of its alpha, the links between
    /// paths in cpaths at 0.3 of its alpha.
    void OnDrawGizmos(const engine::Component* target, engine::Color cpoints, engine::Color cpaths) const;
};

} // namespace TamselExtra::Pathings
