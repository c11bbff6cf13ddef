#pragma once

#include "toolkit/paths/Point.h"

#include <memory>

namespace TamselExtra::Pathings
{

/// A position between two neighbouring points: ratio 0 at point1, 1 at point2.
class Interpolation
{
  public:
    /// The point alone (ratio 0).
    explicit Interpolation(std::shared_ptr<Point> point);
    /// A ratio of exactly 0 makes point2 the first point, exactly 1 makes point1 the second.
    Interpolation(std::shared_ptr<Point> point1, std::shared_ptr<Point> point2, float ratio);

    int index1 = 0;
    int index2 = 0;
    float ratio = 0.f;
    std::shared_ptr<Point> point1;
    std::shared_ptr<Point> point2;

    /// Replaces the two points only (indices and ratio stay).
    void ResetPoints(std::shared_ptr<Point> p1, std::shared_ptr<Point> p2);

    /// The interpolated fields; fallbacks when a point is missing: zero, zero, (0, 1, 0) and 0.
    engine::Vector3 position() const;
    engine::Vector3 direction() const;
    engine::Vector3 up() const;
    float totalDist() const;
    /// The Catmull-Rom position through the neighbours when both exist, else position().
    engine::Vector3 smoothPosition() const;
};

} // namespace TamselExtra::Pathings
