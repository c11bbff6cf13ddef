/*
 * Flattens a group of paths into one list of linked points that know their distance along the
 * whole route and along their own path. The constructors all end in the one taking a PathGroup,
 * which fills `points`, `pathCount` and `length` once, so later edits to `group` do not reach
 * them. The queries adjust their argument where needed and hand the list to PathProcessUtils.
 */
#include "toolkit/paths/ProcessedPathGroup.h"

#include "toolkit/paths/PathProcessUtils.h"

#include <algorithm>

namespace TamselExtra::Pathings
{
namespace
{
PathGroup OnePath(std::vector<engine::Vector3> positions)
{
    PathGroup g;
    g.paths.emplace_back();
    g.paths.back().points = std::move(positions);
    return g;
}

std::vector<engine::Vector3> Lifted(const std::vector<engine::Vector2>& positions)
{
    std::vector<engine::Vector3> out;
    for (const engine::Vector2& p : positions)
        out.emplace_back(p.x, p.y, 0.f);
    return out;
}
} // namespace

ProcessedPathGroup::ProcessedPathGroup(PathGroup g) : group(std::move(g))
{
    // Filled in the body because `points` is declared before `group`; in the initialiser list it
    // would read `group` before it is constructed.
    points = Process(group);
    pathCount = static_cast<int>(group.paths.size());
    length = points.empty() ? 0.f : points.back()->totalDist;
}

ProcessedPathGroup::ProcessedPathGroup(const std::vector<engine::Vector3>& positions)
    : ProcessedPathGroup(OnePath(positions))
{
}

ProcessedPathGroup::ProcessedPathGroup(const std::vector<engine::Vector2>& positions)
    : ProcessedPathGroup(OnePath(Lifted(positions)))
{
}

std::vector<std::shared_ptr<ProcessedPathGroup::PPGPoint>> ProcessedPathGroup::Process(const PathGroup& group)
{
    // Empty paths add no details, so neighbouring entries can have path indices more than one
    // apart.
    const std::vector<PathGroup::PointDetail> details = group.ExplodeGroup();
    std::vector<std::shared_ptr<PPGPoint>> out;
    const size_t n = details.size();
    float total = 0.f, pathDist = 0.f;
    int previousPath = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const PathGroup::PointDetail& d = details[i];
        // Measured across paths too, so a jump counts towards the route. Paths (0,0,0)-(3,0,0) and
        // (3,4,0)-(3,6,0) give deltas 0, 3, 4, 2, totals 0, 3, 7, 9 and path distances 0, 3, 4, 6.
        const float delta = i > 0 ? engine::Vector3::Distance(details[i - 1].position, d.position) : 0.f;
        engine::Vector3 dir;
        if (i + 1 < n)
            dir = (details[i + 1].position - d.position).Normalized();
        else if (i > 0)
            dir = (d.position - details[i - 1].position).Normalized();
        total += delta;
        // The distance along a path restarts at each new path, with the jump into it.
        pathDist = d.pathIndex == previousPath ? pathDist + delta : delta;
        previousPath = d.pathIndex;
        // The point's index starts at 1 but its place in the list at 0, and InterpolateFromPoint
        // expects the place.
        out.push_back(std::make_shared<PPGPoint>(static_cast<int>(i) + 1, d.pathIndex, d.pointIndex,
                                                 d.position, dir, engine::Vector3(0.f, 1.f, 0.f), total,
                                                 pathDist, delta));
    }
    // The two ends keep an empty link, which is why a distance past the last point finds nothing.
    for (size_t i = 0; i < n; ++i)
        out[i]->UpdateLinked(i > 0 ? out[i - 1] : nullptr, i + 1 < n ? out[i + 1] : nullptr);
    return out;
}

std::optional<Interpolation> ProcessedPathGroup::Interpolate(float dist, bool clamped) const
{
    if (clamped)
        dist = std::clamp(dist, 0.f, length);
    return PathProcessUtils::Interpolate(points, dist);
}

std::optional<Interpolation> ProcessedPathGroup::InterpolateNormalized(float ratio, bool clamped) const
{
    // With the totals 0, 3, 7, 9 from Process, a ratio of 0.5 is distance 4.5, which lies 1.5 / 4
    // = 0.375 of the way across the jump.
    return Interpolate(length * ratio, clamped);
}

std::optional<Interpolation> ProcessedPathGroup::InterpolateFromPoint(int pointIndex, float distance,
                                                                      bool clamped) const
{
    // An empty list must skip the clamp, whose upper limit would be -1, below its lower one. Only
    // the place is clamped: a distance that leads off either end still gives nothing.
    if (clamped && !points.empty())
        pointIndex = std::clamp(pointIndex, 0, static_cast<int>(points.size()) - 1);
    return PathProcessUtils::InterpolateFromPoint(points, pointIndex, distance);
}

std::optional<Interpolation> ProcessedPathGroup::InterpolatePosition(float index, bool clamped) const
{
    // Here index counts points, not distance: 1.5 is halfway between the second and third points
    // however far apart they are.
    return PathProcessUtils::InterpolatePosition(points, index, clamped);
}

std::vector<engine::Vector3> ProcessedPathGroup::Explode(int steps) const
{
    // Both ends are among the samples, so 4 steps over a length of 9 fall at 0, 3, 6 and 9.
    return PathProcessUtils::Explode(points, steps, length);
}

std::vector<engine::Vector3> ProcessedPathGroup::SmoothExplode(int steps) const
{
    return PathProcessUtils::SmoothExplode(points, steps, length);
}

} // namespace TamselExtra::Pathings
