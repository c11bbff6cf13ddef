/*
 * Addresses the points of several polylines by one running number and turns such numbers into
 * positions. Nothing is cached: DetailsCount and the lookups walk `paths` afresh, so edits to it
 * show at once and the cost grows with the number of paths. GetPosition builds on GetDetail, which
 * takes its valid range from DetailsCount. Stored positions are local, so drawing passes them
 * through WorldPos.
 */
#include "toolkit/paths/PathGroup.h"

#include "engine/object/Component.h"
#include "engine/object/Transform.h"
#include "engine/render/DebugDraw.h"

#include <cmath>

namespace TamselExtra::Pathings
{

int PathGroup::DetailsCount() const
{
    int n = 0;
    for (const Path& p : paths)
        n += p.Count();
    return n;
}

std::optional<PathGroup::PointDetail> PathGroup::GetDetail(int index) const
{
    const int n = DetailsCount();
    // With 5 points, -1 becomes 4 and -5 becomes 0, while -6 becomes -1 and is refused by the
    // range check.
    if (index <= -1)
        index += n;
    if (index < 0 || index >= n)
        return std::nullopt;
    // Takes whole paths off index until the rest falls inside one. With paths of 3 and 2 points, 4
    // passes the first path and ends as path 1, point 1. An empty path takes nothing off.
    for (int pathIndex = 0; pathIndex < static_cast<int>(paths.size()); ++pathIndex)
    {
        const Path& p = paths[pathIndex];
        if (index < p.Count())
            return PointDetail{p[index], pathIndex, index};
        index -= p.Count();
    }
    return std::nullopt;
}

std::vector<PathGroup::PointDetail>& PathGroup::ExplodeGroup(std::vector<PointDetail>& cachedList) const
{
    for (int pathIndex = 0; pathIndex < static_cast<int>(paths.size()); ++pathIndex)
        for (int i = 0; i < paths[pathIndex].Count(); ++i)
            cachedList.push_back({paths[pathIndex][i], pathIndex, i});
    return cachedList;
}

std::vector<PathGroup::PointDetail> PathGroup::ExplodeGroup() const
{
    std::vector<PointDetail> out;
    ExplodeGroup(out);
    return out;
}

engine::Vector3 PathGroup::GetPosition(float index) const
{
    const int n = DetailsCount();
    // GetDetail finds nothing in a group without points, so the dereferences further down depend
    // on this return.
    if (n == 0)
        return engine::Vector3();
    if (index < 0.f)
        return GetDetail(0)->position;
    // The bound n - 1 keeps i + 1 a valid number. With 4 points, 2.25 blends points 2 and 3 at t =
    // 0.25, even when they belong to different paths.
    if (index < static_cast<float>(n - 1))
    {
        const int i = static_cast<int>(std::floor(index));
        const float t = index - static_cast<float>(i);
        const engine::Vector3 a = GetDetail(i)->position, b = GetDetail(i + 1)->position;
        return a + (b - a) * t;
    }
    return GetDetail(n - 1)->position;
}

int PathGroup::GetPointsUntilPath(int pathIndex) const
{
    int n = 0;
    // A pathIndex past the end gives the total, a negative one 0.
    for (int i = 0; i < pathIndex && i < static_cast<int>(paths.size()); ++i)
        n += paths[i].Count();
    return n;
}

engine::Vector3 PathGroup::WorldPos(engine::Vector3 localPos, const engine::Component* target)
{
    return engine::IsAlive(target) ? target->GetTransform()->TransformPoint(localPos) : localPos;
}

engine::Vector3 PathGroup::LocalPos(engine::Vector3 worldPos, const engine::Component* target)
{
    return engine::IsAlive(target) ? target->GetTransform()->InverseTransformPoint(worldPos) : worldPos;
}

void PathGroup::OnDrawGizmos(const engine::Component* target, engine::Color cpoints,
                             engine::Color cpaths) const
{
    const engine::Color previous = engine::DebugDraw::Color();
    cpoints.a *= 0.6f;
    cpaths.a *= 0.3f;
    for (size_t p = 0; p < paths.size(); ++p)
    {
        const Path& path = paths[p];
        engine::DebugDraw::SetColor(cpoints);
        for (int i = 0; i + 1 < path.Count(); ++i)
            engine::DebugDraw::DrawLine(WorldPos(path[i], target), WorldPos(path[i + 1], target));
        // Both paths need a point, because operator[] uses at(), which throws on an empty path.
        if (p + 1 < paths.size() && path.Count() > 0 && paths[p + 1].Count() > 0)
        {
            engine::DebugDraw::SetColor(cpaths);
            engine::DebugDraw::DrawLine(WorldPos(path[path.Count() - 1], target),
                                        WorldPos(paths[p + 1][0], target));
        }
    }
    engine::DebugDraw::SetColor(previous);
}

} // namespace TamselExtra::Pathings
