/*
 * Evaluates quadratic and cubic Bezier curves from their control points, without any state. The
 * length is measured by stepping along the cubic with GetPoint.
 */
#include "crafting/splines/Bezier.h"

#include "engine/math/MathUtil.h"

using engine::Vector3;

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t)
{
    t = engine::math::Clamp01(t);
    const float u = 1.f - t;
    return p0 * (u * u) + p1 * (2.f * u * t) + p2 * (t * t);
}

Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t)
{
    // Since t is used as given, values outside 0..1 carry the derivative on along its straight
    // line.
    return (p1 - p0) * (2.f * (1.f - t)) + (p2 - p1) * (2.f * t);
}

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t)
{
    t = engine::math::Clamp01(t);
    const float u = 1.f - t;
    return p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t)
{
    t = engine::math::Clamp01(t);
    const float u = 1.f - t;
    return (p1 - p0) * (3.f * u * u) + (p2 - p1) * (6.f * u * t) + (p3 - p2) * (3.f * t * t);
}

float Bezier::GetLenght(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int iterationCount)
{
    if (iterationCount < 1)
        return 0.f;
    float length = 0.f;
    Vector3 previous = p0;
    for (int i = 1; i <= iterationCount; ++i)
    {
        const Vector3 point =
            GetPoint(p0, p1, p2, p3, static_cast<float>(i) / static_cast<float>(iterationCount));
        // Chords cut the bends, so the sum is at most the true length and nears it as
        // iterationCount grows; 10 iterations add 10 chords between 11 points.
        length += Vector3::Distance(previous, point);
        previous = point;
    }
    return length;
}
