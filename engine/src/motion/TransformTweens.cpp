/*
 * Implements rotation, jump and path tweens that write to a Transform in world or local space.
 * OnStartup prepares the data of a run, and ApplyValue, called from Render with an eased fraction
 * and a loop count, turns it into a position. Rotation only adjusts the change its base class has
 * computed, while a path builds a table of cumulative lengths and looks it up on each step.
 */
#include "motion/TransformTweens.h"

#include "engine/math/MathUtil.h"
#include "engine/object/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

constexpr int SamplesPerSegment = 16;

Vector3 ReadPosition(const Transform* t, bool world)
{
    return world ? t->Position() : t->LocalPosition();
}

void WritePosition(Transform* t, bool world, const Vector3& p)
{
    if (world)
        t->SetPosition(p);
    else
        t->SetLocalPosition(p);
}

} // namespace

RotationTween::RotationTween(Transform* transform, bool world, Vector3 endEuler, float duration,
                             RotateMode mode)
    : ValueTween<Vector3>([transform, world]
                          { return world ? transform->EulerAngles() : transform->LocalEulerAngles(); },
                          [transform, world](Vector3 e)
                          {
                              if (world)
                                  transform->SetRotation(Quaternion::Euler(e));
                              else
                                  transform->SetLocalRotation(Quaternion::Euler(e));
                          },
                          endEuler, duration),
      m_mode(mode)
{
}

void RotationTween::OnStartup()
{
    // The base class has to run first, because the code below rewrites the m_change it leaves.
    ValueTween<Vector3>::OnStartup();
    const bool relative = IsFrom() ? IsFromRelative() : IsRelative();
    // A change of -340 degrees becomes +20 here. Relative turns are left alone, so a relative 720
    // still makes two full turns.
    if (m_mode == RotateMode::Fast && !relative)
        m_change = {math::DeltaAngle(0.f, m_change.x), math::DeltaAngle(0.f, m_change.y),
                    math::DeltaAngle(0.f, m_change.z)};
}

JumpTween::JumpTween(Transform* transform, bool world, Vector3 end, float power, int jumps, float duration)
    : ValueTween<Vector3>([transform, world] { return ReadPosition(transform, world); },
                          [transform, world](Vector3 p) { WritePosition(transform, world, p); }, end,
                          duration),
      m_power(power), m_jumps(std::max(1, jumps))
{
}

void JumpTween::ApplyValue(float eased, int increments)
{
    Vector3 p = m_start + m_change * (eased + static_cast<float>(increments));
    // With two jumps, eased 0.25 gives hops 0.5 and so the full power as height; at eased 1 the
    // fraction is 0 and the object lands. An ease that overshoots carries the ground track past
    // the end but adds no extra hop.
    const float hops = std::clamp(eased, 0.f, 1.f) * static_cast<float>(m_jumps);
    const float f = hops - std::floor(hops);
    p.y += m_power * 4.f * f * (1.f - f);
    m_set(p);
}

PathTween::PathTween(Transform* transform, bool world, std::vector<Vector3> points, float duration,
                     PathType type)
    : Tween(duration), m_transform(transform), m_world(world), m_type(type), m_given(std::move(points))
{
}

// Linear paths interpolate directly; otherwise this is a Catmull-Rom curve, which passes through
// p1 at u = 0 and p2 at u = 1. The segment must have a following point, so segment + 1 has to be a
// valid index.
Vector3 PathTween::PointAt(size_t segment, float u) const
{
    const Vector3& p1 = m_points[segment];
    const Vector3& p2 = m_points[segment + 1];
    if (m_type == PathType::Linear)
        return p1 + (p2 - p1) * u;
    // The end points are mirrored so the curve starts and ends along its first and last segment.
    const Vector3 p0 = segment > 0 ? m_points[segment - 1] : p1 + (p1 - p2);
    const Vector3 p3 = segment + 2 < m_points.size() ? m_points[segment + 2] : p2 + (p2 - p1);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

void PathTween::OnStartup()
{
    const Vector3 current = ReadPosition(m_transform, m_world);
    // The tables are rebuilt from empty because an incremental sequence can run the startup again.
    m_points.clear();
    m_points.push_back(current);
    // Relative points are offsets from the starting position, not from the point before them.
    for (const Vector3& p : m_given)
        m_points.push_back(IsRelative() ? current + p : p);
    if (IsFrom())
        std::reverse(m_points.begin(), m_points.end());
    m_lengths.clear();
    m_lengths.push_back(0.f);
    m_total = 0.f;
    // A straight segment needs one sample for its exact length. A curve over three points has two
    // segments, so m_lengths holds 2 * 16 + 1 = 33 entries.
    const int samples = m_type == PathType::Linear ? 1 : SamplesPerSegment;
    for (size_t s = 0; s + 1 < m_points.size(); ++s)
    {
        Vector3 prev = m_points[s];
        for (int i = 1; i <= samples; ++i)
        {
            const Vector3 next = PointAt(s, static_cast<float>(i) / static_cast<float>(samples));
            m_total += Vector3::Distance(prev, next);
            m_lengths.push_back(m_total);
            prev = next;
        }
    }
}

void PathTween::ApplyValue(float eased, int increments)
{
    if (m_points.size() < 2)
        return;
    const int samples = m_type == PathType::Linear ? 1 : SamplesPerSegment;
    const float wanted = std::clamp(eased, 0.f, 1.f) * m_total;
    // For linear lengths 0, 3, 10 and eased 0.5, wanted is 5 and index 2, so the point lies 2/7
    // along segment 1. The lower limit of 1 keeps index - 1 valid when wanted is 0.
    const auto it = std::lower_bound(m_lengths.begin(), m_lengths.end(), wanted);
    size_t index = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - m_lengths.begin()));
    index = std::min(index, m_lengths.size() - 1);
    const float a = m_lengths[index - 1];
    const float b = m_lengths[index];
    // Repeated points give samples of equal length, and this avoids dividing by zero for them.
    const float local = b > a ? (wanted - a) / (b - a) : 1.f;
    const size_t sample = index - 1;
    const size_t segment = sample / static_cast<size_t>(samples);
    const float u =
        (static_cast<float>(sample % static_cast<size_t>(samples)) + local) / static_cast<float>(samples);
    Vector3 p = PointAt(segment, u);
    p += (m_points.back() - m_points.front()) * static_cast<float>(increments);
    WritePosition(m_transform, m_world, p);
}

} // namespace engine
