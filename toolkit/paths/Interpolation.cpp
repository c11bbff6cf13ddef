/*
 * Blends the fields of two path points by a ratio. The field getters share one helper, which takes
 * an end point unmixed at a ratio of exactly 0 or 1 and mixes linearly between. The smooth
 * position also draws on the points before and after the pair.
 */
#include "toolkit/paths/Interpolation.h"

#include "toolkit/geometry/Math3DUtils.h"

#include <algorithm>

namespace TamselExtra::Pathings
{
namespace
{
template <typename F, typename V> V Mixed(const Interpolation& i, F field, V fallback)
{
    // The exact ends need just their own point, so they work even when the other is missing.
    if (i.ratio == 0.f && i.point1)
        return field(*i.point1);
    if (i.ratio == 1.f && i.point2)
        return field(*i.point2);
    if (!i.point1 || !i.point2)
        return fallback;
    const float t = std::clamp(i.ratio, 0.f, 1.f);
    // Distances 4 and 8 at ratio 0.25 give 5. Mixed directions are not normalised again.
    return field(*i.point1) + (field(*i.point2) - field(*i.point1)) * t;
}
} // namespace

Interpolation::Interpolation(std::shared_ptr<Point> point) : Interpolation(point, point, 0.f) {}

Interpolation::Interpolation(std::shared_ptr<Point> p1, std::shared_ptr<Point> p2, float r)
    : index1(p1 ? p1->index : 0), index2(p2 ? p2->index : 0), ratio(r), point1(std::move(p1)),
      point2(std::move(p2))
{
    if (ratio == 0.f)
    {
        point2 = point1;
        index2 = index1;
    }
    else if (ratio == 1.f)
    {
        point1 = point2;
        index1 = index2;
    }
}

void Interpolation::ResetPoints(std::shared_ptr<Point> p1, std::shared_ptr<Point> p2)
{
    point1 = std::move(p1);
    point2 = std::move(p2);
}

engine::Vector3 Interpolation::position() const
{
    return Mixed(
        *this, [](const Point& p) { return p.pos; }, engine::Vector3());
}

engine::Vector3 Interpolation::direction() const
{
    return Mixed(
        *this, [](const Point& p) { return p.dir; }, engine::Vector3());
}

engine::Vector3 Interpolation::up() const
{
    return Mixed(
        *this, [](const Point& p) { return p.up; }, engine::Vector3(0.f, 1.f, 0.f));
}

float Interpolation::totalDist() const
{
    return Mixed(
        *this, [](const Point& p) { return p.totalDist; }, 0.f);
}

engine::Vector3 Interpolation::smoothPosition() const
{
    const std::shared_ptr<Point> p0 = point1 ? point1->prev() : nullptr;
    const std::shared_ptr<Point> p3 = point2 ? point2->next() : nullptr;
    // A neighbour exists only if its point does, so past this check all four pointers are set.
    if (!p0 || !p3)
        return position();
    return Math3DUtils::GetCatmullRomPosition(ratio, p0->pos, point1->pos, point2->pos, p3->pos);
}

} // namespace TamselExtra::Pathings
