#pragma once

#include "toolkit/paths/Interpolation.h"
#include "toolkit/paths/LinearPath.h"

#include <memory>
#include <optional>
#include <vector>

namespace TamselExtra::Pathings
{

/// A LinearPath turned into processed points with directions and distances.
class ProcessedLinearPath
{
  public:
    explicit ProcessedLinearPath(const LinearPath& p);

    bool isClosed = false;
    std::vector<std::shared_ptr<Point>> points;
    /// totalDist of the last point (0 without points).
    float openLength = 0.f;
    /// openLength plus, for a closed path, the closing segment.
    float length = 0.f;

    /// A closed path wraps dist into [0, length]; with clamped it is then clamped to [0, length].
    std::optional<Interpolation> Interpolate(float dist, bool clamped = true) const;
    /// `steps` evenly spaced positions from the start to the end (the first point again when closed).
    std::vector<engine::Vector3> Explode(int steps) const;
    std::vector<engine::Vector3> SmoothExplode(int steps) const;
};

} // namespace TamselExtra::Pathings
