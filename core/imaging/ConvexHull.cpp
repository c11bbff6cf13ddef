#include "core/imaging/ConvexHull.h"

int ConvexHull::Orientation(engine::Vector3 p, engine::Vector3 q, engine::Vector3 r)
{
    const float v = (q.z - p.z) * (r.x - q.x) - (q.x - p.x) * (r.z - q.z);
    if (v == 0.f)
        return 0;
    return v > 0.f ? 1 : 2;
}

std::optional<std::vector<engine::Vector3>> ConvexHull::Compute(std::span<const engine::Vector3> points)
{
    const size_t n = points.size();
    if (n < 3)
        return std::nullopt;
    size_t l = 0;
    for (size_t i = 1; i < n; ++i)
        if (points[i].x < points[l].x)
            l = i;
    std::vector<engine::Vector3> hull;
    size_t p = l;
    do
    {
        hull.push_back(points[p]);
        size_t q = (p + 1) % n;
        for (size_t i = 0; i < n; ++i)
            if (Orientation(points[p], points[i], points[q]) == 2)
                q = i;
        p = q;
        // Duplicates of the start point can keep the wrap from returning to it; a hull has at most n points.
    } while (p != l && hull.size() < n);
    return hull;
}
