/*
 * Answers planar geometry questions about points, lines, segments, rectangles and polygons.
 * LinesIntersect does the intersection work; the segment versions narrow its point with a bounds
 * test, and the polygon walk, the segment distance and the polygon cleanup build on those.
 * Intersections come back as a point or an overlap flag, not both. Distances are squared, which
 * spares a square root. Polygons are point lists whose last point joins the first, and their
 * winding, found by IsPolyClockwise, decides which way the corner normals point.
 */
#include "toolkit/geometry/Math2DUtils.h"

#include "engine/math/MathUtil.h"
#include "toolkit/collections/ArrayExtensions.h"

#include <cmath>
#include <cstdint>
#include <set>

namespace TamselExtra
{

using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;

namespace
{

// The index may run past either end, as it does for the neighbours i - 1 and i + 2 of a corner in
// a closed outline.
Vector2 At(const std::vector<Vector2>& list, int i)
{
    return ArrayExtensions::GetRepeat(list, i);
}

// Signed, so that count - 1 and i - 1 can go below zero without wrapping to a huge index.
int Count(const std::vector<Vector2>& list)
{
    return static_cast<int>(list.size());
}

struct RectCorners
{
    Vector2 bl;
    Vector2 tl;
    Vector2 tr;
    Vector2 br;
};

// The corners run clockwise with y pointing up, and the corner table in RectOffsetIntoPolygon
// keeps the same turn.
RectCorners CornersOf(const Rect& r)
{
    return {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
}

// -1, 0 or 1; a NaN offset counts as 0 so every offset picks one row of the corner table.
int SignOf(float v)
{
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

} // namespace

// Keeps only the address of the polygon, so the caller's list must outlive the walk.
Math2DUtils::SegmentPolyIntersection::SegmentPolyIntersection(Vector2 sa, Vector2 sb,
                                                              const std::vector<Vector2>& polygon)
    : m_sa(sa), m_sb(sb), m_polygon(&polygon)
{
}

// Each call resumes at the edge after the last one tested, starting with the closing edge from the
// last point to the first. Once the edges run out, further calls keep returning nothing. A segment
// through a corner can yield that corner twice, once for each edge that meets there.
std::optional<Vector2> Math2DUtils::SegmentPolyIntersection::Next()
{
    if (!m_started)
    {
        m_started = true;
        if (m_polygon->size() < 2)
        {
            m_i = m_polygon->size();
            return std::nullopt;
        }
        m_i = 0;
        m_j = m_polygon->size() - 1;
    }
    while (m_i < m_polygon->size() && m_j < m_polygon->size())
    {
        const Vector2 a = (*m_polygon)[m_i];
        const Vector2 b = (*m_polygon)[m_j];
        // Moved on before the test, so that returning a point below leaves the walk at the next
        // edge.
        m_j = m_i;
        ++m_i;
        std::optional<Vector2> point;
        bool overlap = false;
        SegmentsIntersect(m_sa, m_sb, a, b, point, overlap);
        if (point && !overlap)
            return point;
    }
    return std::nullopt;
}

// A null owner marks the end of the walk. The position is kept in the owner and not here, so
// iterators over the same owner share a single pass.
void Math2DUtils::SegmentPolyIntersection::Iterator::Advance()
{
    if (!m_owner)
        return;
    const std::optional<Vector2> next = m_owner->Next();
    if (next)
        m_current = *next;
    else
        m_owner = nullptr;
}

// On each axis only the overshoot past the nearer side counts, so a point inside or on the border
// gives 0. For a rectangle from (0, 0) to (2, 2) and the point (5, 6) the overshoots are 3 and 4,
// giving 25.
float Math2DUtils::PointToRectSquared(Vector2 point, const Rect& r)
{
    float dx = 0.0f;
    if (point.x < r.XMin())
        dx = r.XMin() - point.x;
    else if (point.x > r.XMax())
        dx = point.x - r.XMax();
    float dy = 0.0f;
    if (point.y < r.YMin())
        dy = r.YMin() - point.y;
    else if (point.y > r.YMax())
        dy = point.y - r.YMax();
    return dy * dy + dx * dx;
}

Vector2 Math2DUtils::ClosestPointOnLine(Vector2 p, Vector2 lp, Vector2 ld)
{
    if (ld.x == 0.0f && ld.y == 0.0f)
        return lp;
    if (ld.x == 0.0f)
        return {lp.x, p.y};
    if (ld.y == 0.0f)
        return {p.x, lp.y};
    const float lengthSquared = ld.y * ld.y + ld.x * ld.x;
    // A direction this tiny squares to 0; it is treated like the zero direction, not divided by.
    if (lengthSquared == 0.0f)
        return lp;
    // Projection of the offset onto the direction, which needs no unit length because of the
    // division. For p (2, 0), lp (0, 0) and ld (1, 1), t is 2 / 2 = 1 and the result is (1, 1).
    const float t = ((p.y - lp.y) * ld.y + (p.x - lp.x) * ld.x) / lengthSquared;
    return {lp.x + t * ld.x, lp.y + t * ld.y};
}

float Math2DUtils::PointToLineSquared(Vector2 point, Vector2 lp, Vector2 ld)
{
    return (ClosestPointOnLine(point, lp, ld) - point).SqrMagnitude();
}

Vector2 Math2DUtils::ClosestPointOnSegment(Vector2 p, Vector2 sa, Vector2 sb)
{
    if (sa == sb)
        return sa;
    const Vector2 d = sb - sa;
    const Vector2 proj = ClosestPointOnLine(p, sa, d);
    const Vector2 off = proj - sa;
    // The fraction along the segment is read from x, or from y when the segment is vertical and x
    // would divide by zero. Values outside 0 to 1 snap to the nearer end.
    const float t = d.x != 0.0f ? off.x / d.x : off.y / d.y;
    if (t >= 1.0f)
        return sb;
    if (t <= 0.0f)
        return sa;
    return proj;
}

float Math2DUtils::PointToSegmentSquared(Vector2 point, Vector2 sa, Vector2 sb)
{
    return (ClosestPointOnSegment(point, sa, sb) - point).SqrMagnitude();
}

// Segments that do not cross are closest at an end of one of them, so the smallest of the four
// end-to-segment distances is the answer. Zero-length segments are handled first as plain points.
float Math2DUtils::SegmentToSegmentSquared(Vector2 s1a, Vector2 s1b, Vector2 s2a, Vector2 s2b)
{
    if (s1a == s1b)
        return PointToSegmentSquared(s1a, s2a, s2b);
    if (s2a == s2b)
        return PointToSegmentSquared(s2a, s1a, s1b);
    std::optional<Vector2> point;
    bool overlap = false;
    SegmentsIntersect(s1a, s1b, s2a, s2b, point, overlap);
    if (point)
        return 0.0f;
    // Collinear segments report overlap even when apart; the endpoint distances below give their true
    // gap, and 0 when they do share a stretch.
    float best = PointToSegmentSquared(s1a, s2a, s2b);
    if (best <= 0.0f)
        return best;
    const auto keep = [&best](float d) { best = engine::math::Min(best, d); };
    keep(PointToSegmentSquared(s1b, s2a, s2b));
    if (best <= 0.0f)
        return best;
    keep(PointToSegmentSquared(s2a, s1a, s1b));
    if (best <= 0.0f)
        return best;
    keep(PointToSegmentSquared(s2b, s1a, s1b));
    return best;
}

// Leaves one of three outcomes: a point for crossing lines, overlap for the same line given twice,
// or neither for parallel lines apart. The slope comparisons are exact, without a tolerance.
void Math2DUtils::LinesIntersect(Vector2 p1, Vector2 d1, Vector2 p2, Vector2 d2,
                                 std::optional<Vector2>& intersect, bool& overlap)
{
    intersect.reset();
    overlap = false;
    bool parallel = AreParallel(d1, d2);
    float x = 0.0f;
    float y = 0.0f;
    if (!parallel)
    {
        // Vertical lines have no slope, so they are handled apart. Here d2.x cannot be 0 as well,
        // since two vertical directions already counted as parallel.
        if (d1.x == 0.0f)
        {
            x = p1.x;
            y = p2.y + (p1.x - p2.x) / d2.x * d2.y;
        }
        else if (d2.x == 0.0f)
        {
            x = p2.x;
            y = p1.y + (p2.x - p1.x) / d1.x * d1.y;
        }
        else
        {
            const float m1 = d1.y / d1.x;
            const float m2 = d2.y / d2.x;
            // Equal slopes slip past the parallel test when d1.x * d2.x underflows to 0; they are
            // parallel, not a division by zero.
            if (m2 - m1 == 0.0f)
                parallel = true;
            else
            {
                // Both lines are written as y = m * x + b and set equal. For (0, 0) with direction
                // (1, 1) and (0, 2) with direction (1, -1), b1 is 0 and b2 is 2, so x is -2 / -2 =
                // 1 and y is 1.
                const float b1 = p1.y - m1 * p1.x;
                const float b2 = p2.y - m2 * p2.x;
                x = (b1 - b2) / (m2 - m1);
                y = b1 + m1 * x;
            }
        }
    }
    if (parallel)
    {
        const Vector2 diff = p2 - p1;
        // Parallel lines coincide when the offset between their points is zero or runs along them:
        // from (0, 0) with direction (2, 1) to (4, 2) both slopes are 0.5.
        overlap = diff == Vector2::Zero() || (d1.x == 0.0f && diff.x == 0.0f) ||
                  (d1.x * diff.x != 0.0f && diff.y / diff.x == d1.y / d1.x);
        return;
    }
    intersect = Vector2(x, y);
}

// Only the point is limited to the segments. The overlap flag still speaks of the endless lines
// through them, so callers that need a shared stretch must check further.
void Math2DUtils::SegmentsIntersect(Vector2 s1a, Vector2 s1b, Vector2 s2a, Vector2 s2b,
                                    std::optional<Vector2>& intersect, bool& overlap)
{
    LinesIntersect(s1a, s1b - s1a, s2a, s2b - s2a, intersect, overlap);
    if (intersect &&
        !(IsPointInSegmentRect(*intersect, s1a, s1b) && IsPointInSegmentRect(*intersect, s2a, s2b)))
        intersect.reset();
}

// Only sa to sb is bounded; the line through p runs on in both directions.
void Math2DUtils::LineSegmentIntersect(Vector2 p, Vector2 d, Vector2 sa, Vector2 sb,
                                       std::optional<Vector2>& intersect, bool& overlap)
{
    LinesIntersect(p, d, sa, sb - sa, intersect, overlap);
    if (intersect && !IsPointInSegmentRect(*intersect, sa, sb))
        intersect.reset();
}

// Tests the bounding box and not the segment itself, which is enough for a point already known to
// lie on the segment's line. The bounds are inclusive, so touching at an end counts.
bool Math2DUtils::IsPointInSegmentRect(Vector2 p, Vector2 sa, Vector2 sb)
{
    return engine::math::Min(sa.x, sb.x) <= p.x && p.x <= engine::math::Max(sa.x, sb.x) &&
           engine::math::Min(sa.y, sb.y) <= p.y && p.y <= engine::math::Max(sa.y, sb.y);
}

// Opposite directions count as parallel, as (1, 2) and (-2, -4) both have slope 2. The product
// test keeps a single vertical direction out of the division.
bool Math2DUtils::AreParallel(Vector2 d1, Vector2 d2)
{
    return (d1.x == 0.0f && d2.x == 0.0f) || (d1.x * d2.x != 0.0f && d1.y / d1.x == d2.y / d2.x);
}

bool Math2DUtils::AreParallel(Vector2Int a, Vector2Int b)
{
    if (a.x != 0)
    {
        // 32-bit wrap-around as the runtime's unchecked arithmetic; the one overflowing quotient
        // (the most negative value divided by -1) wraps to itself instead of trapping.
        const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(b.x) * static_cast<uint32_t>(a.y));
        const int32_t quotient = (product == INT32_MIN && a.x == -1) ? INT32_MIN : product / a.x;
        return quotient == b.y;
    }
    if (b.x != 0)
        return false;
    // Both x parts are 0 here. Two zero vectors count as parallel, but a zero vector against a
    // non-zero one does not.
    if (a.y == b.y)
        return true;
    return a.y != 0 && b.y != 0;
}

// No edge is tested yet; the work happens as the returned walk is advanced.
Math2DUtils::SegmentPolyIntersection Math2DUtils::SegmentPolyIntersect(Vector2 sa, Vector2 sb,
                                                                       const std::vector<Vector2>& polygon)
{
    return SegmentPolyIntersection(sa, sb, polygon);
}

bool Math2DUtils::IsPointInPoly(Vector2 p, const std::vector<Vector2>& polygon, bool preBoundsCheck)
{
    const int count = Count(polygon);
    if (count == 0)
        return false;
    if (count == 1)
        return p == polygon[0];
    if (count == 2)
        return IsPointOnSegment(p, polygon[0], polygon[1]);
    if (preBoundsCheck)
    {
        if (!GetVectorsRect(polygon).Contains(p))
            return false;
    }
    bool inside = false;
    // Casts a ray towards larger x and flips the answer at each edge it crosses, so an odd number
    // means inside. In a square from (0, 0) to (2, 2), the point (1, 1) has only the edge at x = 2
    // ahead of it, which gives one flip.
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const Vector2 pi = polygon[i];
        const Vector2 pj = polygon[j];
        // The y test comes first, so the division only runs for an edge with distinct y ends.
        if ((p.y < pj.y) != (p.y < pi.y) && p.x < (p.y - pi.y) * (pj.x - pi.x) / (pj.y - pi.y) + pi.x)
            inside = !inside;
    }
    return inside;
}

bool Math2DUtils::IsPointOnSegment(Vector2 p, Vector2 sa, Vector2 sb)
{
    if (sa == sb)
        return p == sa;
    const bool hasX = sb.x != sa.x;
    const bool hasY = sb.y != sa.y;
    const float tx = hasX ? (p.x - sa.x) / (sb.x - sa.x) : 0.0f;
    const float ty = hasY ? (p.y - sa.y) / (sb.y - sa.y) : 0.0f;
    // A point on a slanted segment lies at the same fraction of both axes: (1, 2) on (0, 0) to (2,
    // 4) gives 0.5 twice.
    if (hasX && hasY)
        return ty >= 0.0f && ty <= 1.0f && tx >= 0.0f && tx <= 1.0f && engine::math::Approximately(tx, ty);
    // A segment along an axis has no fraction across it: the point must sit on that axis line
    // (approximately, like the fraction test) and within the span of the other axis.
    if (hasX)
        return engine::math::Approximately(p.y, sa.y) && tx >= 0.0f && tx <= 1.0f;
    return engine::math::Approximately(p.x, sa.x) && ty >= 0.0f && ty <= 1.0f;
}

Rect Math2DUtils::GetVectorsRect(const std::vector<Vector2>& points)
{
    if (points.empty())
        return {};
    // Seeded from the first point and not from zero, so the rectangle is not stretched to the
    // origin.
    Vector2 min = points[0];
    Vector2 max = points[0];
    for (const Vector2& p : points)
    {
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Rect Math2DUtils::GetVectorsRect(const std::vector<Vector2Int>& points)
{
    std::vector<Vector2> converted;
    converted.reserve(points.size());
    for (const Vector2Int& p : points)
        converted.push_back(static_cast<Vector2>(p));
    return GetVectorsRect(converted);
}

Vector2 Math2DUtils::AverageVectors(const std::vector<Vector2>& points)
{
    if (points.empty())
        return Vector2::Zero();
    Vector2 sum = Vector2::Zero();
    for (const Vector2& p : points)
        sum += p;
    return sum / static_cast<float>(points.size());
}

bool Math2DUtils::IsPolyClockwise(const std::vector<Vector2>& polygon)
{
    const int count = Count(polygon);
    if (count < 3)
        return false;
    // Adds up to twice the enclosed area, positive for clockwise order with y up. The square (0,
    // 0), (0, 2), (2, 2), (2, 0) gives 8. A zero area also counts as clockwise.
    float sum = 0.0f;
    for (int i = 0, j = count - 1; i < count; j = i++)
        sum += (polygon[i].x - polygon[j].x) * (polygon[j].y + polygon[i].y);
    return sum >= 0.0f;
}

// Gives each corner a vector along its bisector, long enough that moving the corner by it shifts
// both adjoining edges by one unit. At a right angle s is about 0.707 and the length about 1.414.
std::vector<Vector2> Math2DUtils::GetPolyOutwards(const std::vector<Vector2>& polygon)
{
    const bool clockwise = IsPolyClockwise(polygon);
    std::vector<Vector2> result;
    result.reserve(polygon.size());
    for (int i = 0; i < Count(polygon); ++i)
    {
        const Vector2 cur = polygon[i];
        const Vector2 a = (At(polygon, i + 1) - cur).Normalized();
        const Vector2 b = (cur - At(polygon, i - 1)).Normalized();
        const float angle = Vector2::Angle(a, b);
        const float s = std::sin((180.0f - angle) * 0.5f * 0.017453292f);
        // An outline that turns straight back on itself gives s = 0, which must not be divided by.
        const float scale = s == 0.0f ? 1.0f : 1.0f / s;
        Vector2 n = Vector2::Perpendicular(a + b).Normalized() * scale;
        if (!clockwise)
            n = -n;
        result.push_back(n);
    }
    return result;
}

// Builds a closed outline around an open path, two points for each input point. The path (0, 0),
// (4, 0) with half thickness 1 becomes a rectangle 4 long, from y = -1 to y = 1.
std::vector<Vector2> Math2DUtils::ExpandPolyline(const std::vector<Vector2>& polyline, float thicknessHalf)
{
    const int count = Count(polyline);
    if (count < 2)
        return polyline;
    std::vector<Vector2> normals = GetPolyOutwards(polyline);
    const int last = count - 1;
    // GetPolyOutwards treats the path as closed, so its end normals lean towards an edge that does
    // not exist here; they are replaced by plain perpendiculars.
    normals[0] = Vector2::Perpendicular(polyline[0] - polyline[1]).Normalized();
    normals[last] = Vector2::Perpendicular(polyline[count - 2] - polyline[last]).Normalized();
    // A perpendicular can point to either side, so each end is flipped to match its neighbour;
    // otherwise the two sides would swap along the path.
    if (Vector2::Dot(normals[0], normals[1]) < 0.0f)
        normals[0] = -normals[0];
    if (Vector2::Dot(normals[last], normals[last - 1]) < 0.0f)
        normals[last] = -normals[last];

    std::vector<Vector2> result;
    result.reserve(polyline.size() * 2);
    for (int i = 0; i < count; ++i)
        result.push_back(polyline[i] + normals[i] * thicknessHalf);
    // The second side runs backwards so that the outline continues from the far end instead of
    // crossing over.
    for (int i = last; i >= 0; --i)
        result.push_back(polyline[i] - normals[i] * thicknessHalf);
    return result;
}

std::vector<Vector2> Math2DUtils::RemovePolygonIntersections(const std::vector<Vector2>& polygon)
{
    std::vector<Vector2> points = polygon;
    if (points.size() <= 3)
        return points;
    // Every pass that marks something removes at least one point, so the passes end.
    while (true)
    {
        std::set<int> marked;
        const int count = Count(points);
        for (int i = 0; i < count; ++i)
        {
            std::optional<Vector2> x;
            bool overlap = false;
            // Compares the edges before and after the edge from i to i + 1. For (0, 0), (2, 2),
            // (2, 0), (0, 2) with i at (2, 2) they cross at (1, 1): that point replaces (2, 2) and
            // (2, 0) is dropped, which cuts off the loop.
            SegmentsIntersect(points[i], At(points, i - 1), At(points, i + 1), At(points, i + 2), x, overlap);
            if (!x || overlap)
                continue;
            if (*x == points[i])
                marked.insert(i);
            else if (*x != At(points, i + 1))
            {
                points[i] = *x;
                marked.insert(MathUtils::Repeat(i + 1, count));
            }
        }
        if (marked.empty())
            return points;
        // Erased from the highest index down, so the remaining marked indices stay valid.
        for (auto it = marked.rbegin(); it != marked.rend(); ++it)
            points.erase(points.begin() + *it);
    }
}

std::vector<Vector2> Math2DUtils::RectOffsetIntoPolygon(const Rect& rect, Vector2 off)
{
    const Rect moved(rect.x + off.x, rect.y + off.y, rect.width, rect.height);
    // Sweeping from the moved rectangle back by the opposite offset covers the same area, so only
    // offsets with x of zero or more need a case below.
    if (off.x < 0.0f)
        return RectOffsetIntoPolygon(moved, -off);
    const RectCorners a = CornersOf(rect);
    const RectCorners b = CornersOf(moved);
    const int sx = SignOf(off.x);
    const int sy = SignOf(off.y);
    if (sx == 0)
    {
        if (sy > 0)
            return {a.bl, b.tl, b.tr, a.br};
        if (sy < 0)
            return {a.tl, a.tr, b.br, b.bl};
        return {a.bl, a.tl, a.tr, a.br};
    }
    // On a diagonal move two of the eight corners fall inside the swept shape, leaving six. A
    // rectangle from (0, 0) to (2, 2) moved by (3, 1) gives (0, 0), (0, 2), (3, 3), (5, 3), (5,
    // 1), (2, 0).
    if (sy > 0)
        return {a.bl, a.tl, b.tl, b.tr, b.br, a.br};
    if (sy < 0)
        return {a.bl, a.tl, a.tr, b.tr, b.br, b.bl};
    return {a.bl, a.tl, b.tr, b.br};
}

} // namespace TamselExtra
