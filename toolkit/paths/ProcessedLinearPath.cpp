/*
 * Converts an authored polyline, once at construction, into linked points that carry directions
 * and running distances. `points` owns them, as their links to each other are weak, and later
 * edits to the LinearPath are not picked up. Interpolate first brings a distance into range and
 * then leaves the search to PathProcessUtils.
 */
#include "toolkit/paths/ProcessedLinearPath.h"

#include "toolkit/paths/PathProcessUtils.h"

#include <algorithm>
#include <cmath>

namespace TamselExtra::Pathings
{

ProcessedLinearPath::ProcessedLinearPath(const LinearPath& p) : isClosed(p.isClosed)
{
    const int n = p.Count();
    const auto prevOf = [&](int i) -> std::optional<int>
    {
        if (i > 0)
            return i - 1;
        return isClosed ? std::optional<int>(n - 1) : std::nullopt;
    };
    const auto nextOf = [&](int i) -> std::optional<int>
    {
        if (i < n - 1)
            return i + 1;
        return isClosed ? std::optional<int>(0) : std::nullopt;
    };
    float total = 0.f;
    for (int i = 0; i < n; ++i)
    {
        const engine::Vector3 pos = p[i];
        const std::optional<int> prev = prevOf(i), next = nextOf(i);
        // A closed path's first point gets the closing segment's length here, which interpolation
        // past the last point divides by. A closed unit square has deltas of 1 throughout, totals
        // 0, 1, 2, 3, openLength 3 and length 4.
        const float delta = prev ? engine::Vector3::Distance(p[*prev], pos) : 0.f;
        engine::Vector3 dir;
        if (next)
            dir = (p[*next] - pos).Normalized();
        else if (prev)
            dir = (pos - p[*prev]).Normalized();
        // The first point's delta (the closing segment of a closed path) is never part of the total.
        if (i > 0)
            total += delta;
        points.push_back(std::make_shared<Point>(i, pos, dir, engine::Vector3(0.f, 1.f, 0.f), delta, total));
    }
    // Linking needs its own pass, since a point's next neighbour does not exist yet while the
    // first loop runs.
    for (int i = 0; i < n; ++i)
    {
        const std::optional<int> prev = prevOf(i), next = nextOf(i);
        points[i]->UpdateLinked(prev ? points[*prev] : nullptr, next ? points[*next] : nullptr);
    }
    openLength = points.empty() ? 0.f : points.back()->totalDist;
    length = openLength + (isClosed && !points.empty() ? points.front()->deltaDist : 0.f);
}

// Rounding down makes negative distances wrap as well: at length 4, -1 becomes 3, 9 becomes 1 and
// 4 itself becomes 0.
std::optional<Interpolation> ProcessedLinearPath::Interpolate(float dist, bool clamped) const
{
    // A closed path of no length has nothing to wrap around.
    if (isClosed && length > 0.f)
        dist = std::clamp(dist - std::floor(dist / length) * length, 0.f, length);
    // At exactly `length` an open path finds its last point with nothing left over, so no next
    // point is needed. Unclamped, a distance outside an open path gives nothing.
    if (clamped)
        dist = std::clamp(dist, 0.f, length);
    return PathProcessUtils::Interpolate(points, dist);
}

std::vector<engine::Vector3> ProcessedLinearPath::Explode(int steps) const
{
    return PathProcessUtils::Explode(points, steps, length);
}

std::vector<engine::Vector3> ProcessedLinearPath::SmoothExplode(int steps) const
{
    return PathProcessUtils::SmoothExplode(points, steps, length);
}

} // namespace TamselExtra::Pathings
