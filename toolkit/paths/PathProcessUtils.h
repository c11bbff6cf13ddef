#pragma once

#include "toolkit/paths/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace TamselExtra::Pathings
{

/// Distance and index lookups over any list of processed points (or of a kind of point).
class PathProcessUtils
{
  public:
    /// The interpolation at distance dist along the list; nothing before the first point, for a
    /// distance that is not a number, or past an end without a next point.
    template <typename P>
    static std::optional<Interpolation> Interpolate(const std::vector<std::shared_ptr<P>>& points, float dist)
    {
        if (std::isnan(dist))
            return std::nullopt;
        std::shared_ptr<Point> at;
        for (const auto& p : points)
            if (p && p->totalDist <= dist)
                at = p;
        if (!at)
            return std::nullopt;
        const float d = dist - at->totalDist;
        if (d <= 0.f)
            return Interpolation(at);
        const std::shared_ptr<Point> next = at->next();
        if (!next)
            return std::nullopt;
        return Interpolation(at, next, std::clamp(d / next->deltaDist, 0.f, 1.f));
    }

    /// Interpolate at the totalDist of the point at pointIndex plus distance; nothing for an index
    /// outside the list.
    template <typename P>
    static std::optional<Interpolation> InterpolateFromPoint(const std::vector<std::shared_ptr<P>>& points,
                                                             int pointIndex, float distance)
    {
        if (pointIndex < 0 || pointIndex >= static_cast<int>(points.size()) || !points[pointIndex])
            return std::nullopt;
        return Interpolate(points, points[pointIndex]->totalDist + distance);
    }

    /// The interpolation at a fractional place in the list (see the rules in the path notes).
    template <typename P>
    static std::optional<Interpolation> InterpolatePosition(const std::vector<std::shared_ptr<P>>& points,
                                                            float index, bool clamped = true)
    {
        const int count = static_cast<int>(points.size());
        if (count == 0 || (index < 0.f && !clamped) || index > static_cast<float>(count) || std::isnan(index))
            return std::nullopt;
        if (index < 0.f)
            return Interpolation(points.front());
        if (index < static_cast<float>(count - 1))
        {
            const int i = static_cast<int>(std::floor(index));
            return Interpolation(points[i], points[i + 1], index - static_cast<float>(i));
        }
        if (count == 1)
            return Interpolation(points.front());
        return Interpolation(points[count - 2], points[count - 1], 1.f);
    }

    /// `steps` evenly spaced positions from distance 0 to `length`; a distance that finds no point adds
    /// nothing (steps must be 0 or at least 2).
    template <typename P>
    static std::vector<engine::Vector3> Explode(const std::vector<std::shared_ptr<P>>& points, int steps,
                                                float length)
    {
        return Sample(points, steps, length, false);
    }
    /// The same with the smoothed positions.
    template <typename P>
    static std::vector<engine::Vector3> SmoothExplode(const std::vector<std::shared_ptr<P>>& points,
                                                      int steps, float length)
    {
        return Sample(points, steps, length, true);
    }

  private:
    template <typename P>
    static std::vector<engine::Vector3> Sample(const std::vector<std::shared_ptr<P>>& points, int steps,
                                               float length, bool smooth)
    {
        std::vector<engine::Vector3> out;
        for (int i = 0; i < steps; ++i)
        {
            const float f = static_cast<float>(i) / static_cast<float>(steps - 1);
            if (const std::optional<Interpolation> at = Interpolate(points, length * f))
                out.push_back(smooth ? at->smoothPosition() : at->position());
        }
        return out;
    }
};

} // namespace TamselExtra::Pathings
