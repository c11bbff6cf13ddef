/*
 * Solves projections, closest approaches, triangle tests, a spline and bounds from dot products,
 * each function a pure calculation on its arguments. The two segment routines write both lines as
 * start + direction * fraction and find the pair of fractions with the smallest gap. One rejects
 * fractions outside the segments, the other clamps them and re-solves. The routines that return a
 * bool hand their geometry back through reference arguments. The bounds and average functions
 * check for an empty span before touching the first element or dividing by the count.
 */
#include "toolkit/geometry/Math3DUtils.h"

#include "engine/math/MathUtil.h"

#include <cmath>

namespace TamselExtra
{

using engine::Vector3;

namespace
{

constexpr float Small = engine::math::Epsilon;

} // namespace

Vector3 Math3DUtils::ProjectForward(Vector3 baseVec, Vector3 projectOn)
{
    // Without the cap an angle above 90 would give a negative cosine and turn the result against
    // projectOn. A baseVec of length 2 at 60 degrees gives length 1.
    const float angle = engine::math::Min(90.0f, Vector3::Angle(baseVec, projectOn));
    return projectOn.Normalized() * baseVec.Magnitude() * std::cos(angle * 0.017453292f);
}

Vector3 Math3DUtils::ProjectPointOnLine(Vector3 point, Vector3 linePoint, Vector3 lineDir)
{
    return linePoint + Vector3::Project(point - linePoint, lineDir);
}

Vector3 Math3DUtils::PointToLine(Vector3 point, Vector3 linePoint, Vector3 lineDir)
{
    return ProjectPointOnLine(point, linePoint, lineDir) - point;
}

bool Math3DUtils::LineSegmentApproxIntersect(Vector3 pa1, Vector3 pa2, Vector3 pb1, Vector3 pb2,
                                             Vector3& intersect)
{
    // Cleared first so that each early return leaves zero behind.
    intersect = Vector3::Zero();
    const Vector3 u = pa2 - pa1;
    const Vector3 v = pb2 - pb1;
    const Vector3 w = pa1 - pb1;
    const float a = Vector3::Dot(u, u);
    const float b = Vector3::Dot(u, v);
    const float e = Vector3::Dot(v, v);
    const float c = Vector3::Dot(u, w);
    const float f = Vector3::Dot(v, w);
    // Zero when the directions are parallel or a segment has no length, which would leave s and t
    // without a single solution.
    const float d = a * e - b * b;
    if (d == 0.0f)
        return false;
    // For (0,0,0)-(2,0,0) and (1,1,-1)-(1,1,1), d is 16 and both s and t are 0.5. The closest
    // points are (1,0,0) and (1,1,0), so intersect becomes (1,0.5,0).
    const float s = (b * f - c * e) / d;
    const float t = (a * f - c * b) / d;
    const Vector3 c1 = pa1 + u * s;
    const Vector3 c2 = pb1 + v * t;
    // The dot product rejects points before the start, the length comparison points past the end.
    if (Vector3::Dot(c1 - pa1, u) < 0.0f || (c1 - pa1).SqrMagnitude() > u.SqrMagnitude())
        return false;
    if (Vector3::Dot(c2 - pb1, v) < 0.0f || (c2 - pb1).SqrMagnitude() > v.SqrMagnitude())
        return false;
    // The gap between c1 and c2 is not limited, so true does not mean that the segments touch.
    intersect = (c1 + c2) / 2.0f;
    return true;
}

float Math3DUtils::LineSegmentShortestPath(Vector3 s1a, Vector3 s1b, Vector3 s2a, Vector3 s2b, float& r1,
                                           float& r2)
{
    const Vector3 u = s1b - s1a;
    const Vector3 v = s2b - s2a;
    const Vector3 w = s1a - s2a;
    const float a = Vector3::Dot(u, u);
    const float b = Vector3::Dot(u, v);
    const float c = Vector3::Dot(v, v);
    const float d = Vector3::Dot(u, w);
    const float e = Vector3::Dot(v, w);
    const float D = a * c - b * b;
    float sN;
    float sD = D;
    float tN;
    float tD = D;

    // Parallel or zero-length input: start from the first segment's start point and solve only for
    // the second fraction, e / c.
    if (D < Small)
    {
        sN = 0.0f;
        sD = 1.0f;
        tN = e;
        tD = c;
    }
    else
    {
        // Numerators stay undivided. The denominator is positive here, so comparing with 0 and sD
        // tests the fraction against 0 and 1.
        sN = b * e - c * d;
        tN = a * e - b * d;
        if (sN < 0.0f)
        {
            sN = 0.0f;
            tN = e;
            tD = c;
        }
        else if (sN > sD)
        {
            // With the first fraction fixed at 1, the best second fraction becomes (e + b) / c.
            sN = sD;
            tN = e + b;
            tD = c;
        }
    }

    if (tN < 0.0f)
    {
        // Clamping the second fraction invalidates the first, so it is solved again as -d / a and
        // clamped to 0..1.
        tN = 0.0f;
        if (-d < 0.0f)
            sN = 0.0f;
        else if (-d > a)
            sN = sD;
        else
        {
            sN = -d;
            sD = a;
        }
    }
    else if (tN > tD)
    {
        // Same correction for the second segment's end, where the first fraction is (b - d) / a.
        tN = tD;
        const float g = b - d;
        if (g < 0.0f)
            sN = 0.0f;
        else if (g > a)
            sN = sD;
        else
        {
            sN = g;
            sD = a;
        }
    }

    // The SMALL tests also keep a zero denominator of a degenerate segment out of the divisions.
    r1 = std::fabs(sN) < Small ? 0.0f : sN / sD;
    r2 = std::fabs(tN) < Small ? 0.0f : tN / tD;
    return (w + u * r1 - v * r2).SqrMagnitude();
}

bool Math3DUtils::ProjectPointOnSegment(Vector3 point, Vector3 sA, Vector3 sB, Vector3& proj, float& factor)
{
    const Vector3 dir = (sB - sA).Normalized();
    const float len = (sB - sA).Magnitude();
    const float dot = Vector3::Dot(point - sA, dir);
    // Not clamped: for sA (0,0,0), sB (4,0,0) and point (6,1,0), proj is (6,0,0), factor 1.5 and
    // the result false.
    proj = sA + dir * dot;
    factor = dot / len;
    return factor >= 0.0f && factor <= 1.0f;
}

bool Math3DUtils::IsInTriangle(Vector3 p, Vector3 t1, Vector3 t2, Vector3 t3)
{
    // The sign tells on which side of the line p2-p3 the point p1 lies. An interior point gets
    // three equal signs in either winding order.
    const auto side = [](Vector3 p1, Vector3 p2, Vector3 p3)
    { return (p1.x - p3.x) * (p2.z - p3.z) - (p2.x - p3.x) * (p1.z - p3.z); };
    const bool q1 = side(p, t2, t3) < 0.0f;
    const bool q2 = side(p, t1, t2) < 0.0f;
    const bool q3 = side(p, t3, t1) < 0.0f;
    return q1 == q2 && q1 == q3;
}

bool Math3DUtils::Barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c, float& u, float& v, float& w)
{
    const Vector3 e0 = b - a;
    const Vector3 e1 = c - a;
    const Vector3 e2 = p - a;
    const float d00 = Vector3::Dot(e0, e0);
    const float d01 = Vector3::Dot(e0, e1);
    const float d11 = Vector3::Dot(e1, e1);
    const float d20 = Vector3::Dot(e2, e0);
    const float d21 = Vector3::Dot(e2, e1);
    const float denom = d00 * d11 - d01 * d01;
    // Cramer's rule for e2 = e0 * v + e1 * w. The corners must not be collinear, as that makes
    // denom zero.
    v = (d11 * d20 - d01 * d21) / denom;
    w = (d00 * d21 - d01 * d20) / denom;
    u = 1.0f - v - w;
    return v >= 0.0f && u >= 0.0f && w >= 0.0f;
}

Vector3 Math3DUtils::InverseBarycentric(Vector3 a, Vector3 b, Vector3 c, float u, float v, float w)
{
    return a * u + b * v + c * w;
}

Vector3 Math3DUtils::GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3)
{
    // At t = 0 only a remains, giving p1; at t = 1 the four terms sum to 2 * p2, and the half
    // gives p2.
    const Vector3 a = 2.0f * p1;
    const Vector3 b = p2 - p0;
    const Vector3 c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const Vector3 d = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    return 0.5f * (a + b * t + c * t * t + d * t * t * t);
}

engine::BoundsInt Math3DUtils::GetBounds(std::span<const engine::Vector3Int> points)
{
    if (points.empty())
        return {};
    // Seeded from a real point, because starting at zero would pull the origin into the box.
    engine::Vector3Int min = points[0];
    engine::Vector3Int max = points[0];
    for (const engine::Vector3Int& p : points)
    {
        min = engine::Vector3Int::Min(min, p);
        max = engine::Vector3Int::Max(max, p);
    }
    return {min, max - min};
}

engine::Bounds Math3DUtils::GetBounds(std::span<const Vector3> points)
{
    if (points.empty())
        return {};
    Vector3 min = points[0];
    Vector3 max = points[0];
    for (const Vector3& p : points)
    {
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    return {(min + max) / 2.0f, max - min};
}

engine::Bounds Math3DUtils::UnionBounds(std::span<const engine::Bounds> boxes)
{
    if (boxes.empty())
        return {};
    engine::Bounds result = boxes[0];
    for (size_t i = 1; i < boxes.size(); ++i)
        result.Encapsulate(boxes[i]);
    return result;
}

Vector3 Math3DUtils::AverageVectors(std::span<const Vector3> points)
{
    if (points.empty())
        return Vector3::Zero();
    Vector3 sum = Vector3::Zero();
    for (const Vector3& p : points)
        sum += p;
    return sum / static_cast<float>(points.size());
}

} // namespace TamselExtra
