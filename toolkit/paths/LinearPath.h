#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace TamselExtra::Pathings
{

/// The authored polyline.
class LinearPath
{
  public:
    std::vector<engine::Vector3> points;
    /// The last point joins back to the first.
    bool isClosed = false;

    int Count() const { return static_cast<int>(points.size()); }
    const engine::Vector3& operator[](int i) const { return points.at(static_cast<size_t>(i)); }
    engine::Vector3& operator[](int i) { return points.at(static_cast<size_t>(i)); }
    /// The points, followed once more by the first when the path is closed and has points.
    std::vector<engine::Vector3> CompletePoints() const
    {
        std::vector<engine::Vector3> out = points;
        if (isClosed && !points.empty())
            out.push_back(points.front());
        return out;
    }
};

} // namespace TamselExtra::Pathings
