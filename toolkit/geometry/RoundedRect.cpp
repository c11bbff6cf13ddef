/*
 * Measures a rounded rectangle's outline as eight stretches, straight edges alternating with
 * corner arcs, and turns a fraction of its length into a point and a direction. Setup derives
 * sizes, corner points and segments together, and GetPoint searches that segment list, so it needs
 * Setup to have run. Serialization keeps just the two corners and the radius and rebuilds the rest
 * through Setup.
 */
#include "toolkit/geometry/RoundedRect.h"

#include "engine/math/MathUtil.h"

#include <cmath>

namespace TamselExtra
{

using engine::Vector2;

void RoundedRect::Setup(Vector2 c1, Vector2 c2, float rc)
{
    m_corner1 = c1;
    m_corner2 = c2;
    m_width = std::fabs(c2.x - c1.x);
    m_height = std::fabs(c2.y - c1.y);
    // Half of each side caps the radius so that it cannot push a straight length below 0: 4 by 2
    // with rc 3 gives r 1, sw 2 and sh 0.
    const float r = engine::math::Min({m_width * 0.5f, m_height * 0.5f, rc});
    m_roundCorner = r;
    const float sw = m_width - 2.0f * r;
    const float sh = m_height - 2.0f * r;
    m_straightWidth = sw;
    m_straightHeight = sh;
    m_cornerLength = 2.0f * r * 3.1415927f * 0.25f;
    const float k = m_cornerLength;
    m_circumference = (sw + sw) + (sh + sh) + k * 4.0f;
    const float c = m_circumference;

    const float w = m_width;
    const float h = m_height;
    m_cornerPoints = {Vector2(-sw / 2.0f, h / 2.0f),  Vector2(sw / 2.0f, h / 2.0f),
                      Vector2(w / 2.0f, sh / 2.0f),   Vector2(w / 2.0f, -sh / 2.0f),
                      Vector2(sw / 2.0f, -h / 2.0f),  Vector2(-sw / 2.0f, -h / 2.0f),
                      Vector2(-w / 2.0f, -sh / 2.0f), Vector2(-w / 2.0f, sh / 2.0f)};

    // A shape without size has no length to measure; its fractions are 0 instead of 0 / 0, which
    // leaves every segment empty and GetPoint at its zero result.
    const float S = c != 0.0f ? sw / c : 0.0f;
    const float H = c != 0.0f ? sh / c : 0.0f;
    const float K = c != 0.0f ? k / c : 0.0f;
    const float a = S * 0.5f;
    const std::array<Vector2, 8>& p = m_cornerPoints;
    // The bounds start half a top edge before 0, which puts 0 at its middle, and end at 1 - a
    // because 2S + 2H + 4K is 1. With S 0.2, H 0.1 and K 0.1 they run -0.1, 0.1, 0.2 and so on up
    // to 0.9.
    const float ranges[9] = {-a,
                             a,
                             a + K,
                             a + K + H,
                             a + 2.0f * K + H,
                             S + a + 2.0f * K + H,
                             S + a + 3.0f * K + H,
                             S + a + 3.0f * K + 2.0f * H,
                             S + a + 4.0f * K + 2.0f * H};
    const Vector2 pivots[8] = {
        Vector2(), Vector2(sw / 2.0f, sh / 2.0f),   Vector2(), Vector2(sw / 2.0f, -sh / 2.0f),
        Vector2(), Vector2(-sw / 2.0f, -sh / 2.0f), Vector2(), Vector2(-sw / 2.0f, sh / 2.0f)};
    m_segments.clear();
    for (int i = 0; i < 8; ++i)
    {
        RoundedRectSegment segment;
        segment.r0 = ranges[i];
        segment.r1 = ranges[i + 1];
        segment.v0 = p[i];
        segment.v1 = p[(i + 1) % 8];
        segment.straight = i % 2 == 0;
        segment.pivot = pivots[i];
        m_segments.push_back(segment);
    }
}

DirectionalPoint RoundedRect::GetPoint(float f, bool loop) const
{
    if (m_segments.empty())
        return {};
    float t;
    if (loop)
    {
        // fmod keeps the sign of f, so -0.25 needs the added 1 to become 0.75.
        t = std::fmod(f, 1.0f);
        if (t < 0.0f)
            t += 1.0f;
    }
    else
        t = engine::math::Clamp01(f);
    const float S = m_circumference != 0.0f ? m_straightWidth / m_circumference : 0.0f;
    // The left half of the top edge is stored below 0, so the tail of the range moves there: with
    // S 0.2, 0.95 becomes -0.05.
    if (t > 1.0f + S * -0.5f)
        t -= 1.0f;
    for (const RoundedRectSegment& segment : m_segments)
    {
        if (segment.OnSegment(t))
            return segment.GetPoint(t);
    }
    return {};
}

void RoundedRect::OnBeforeSerialize()
{
    _c1 = m_corner1;
    _c2 = m_corner2;
    _rc = m_roundCorner;
}

void RoundedRect::OnAfterDeserialize()
{
    Setup(_c1, _c2, _rc);
}

} // namespace TamselExtra
