/*
 * Draws a predicted flight with a fixed pool of dots. OnCreate sizes the sample buffer and makes
 * the dots, all hidden; each Show computes the samples anew and spreads the dots along them by
 * path length. Show and Hide both work on the same pool, so aiming creates no objects.
 */
#include "crafting/input/TrajectoryAim.h"

#include "engine/core/Console.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"

#include <algorithm>

using engine::Vector3;

void TrajectoryAim::OnCreate()
{
    // A negative m_maxAimLength counts as zero samples, which leaves Show with nothing to place.
    m_aimPoses.assign(static_cast<size_t>(std::max(0, m_maxAimLength)), Vector3());
    m_points.clear();
    if (!m_pointPrefab && m_maxPoints > 0)
        engine::Console::LogError("TrajectoryAim: no dot template; the aim shows no dots");
    for (int i = 0; m_pointPrefab && i < m_maxPoints; ++i)
    {
        engine::SceneObject* dot = m_pointPrefab.Instantiate(GetTransform());
        if (!dot)
            break;
        dot->SetActive(false);
        m_points.emplace_back(dot);
    }
}

void TrajectoryAim::Hide()
{
    for (const auto& point : m_points)
        if (engine::SceneObject* dot = point.Get())
            dot->SetActive(false);
    BaseAim::Hide();
}

void TrajectoryAim::Show(const Vector3& from, const Vector3& direction, float forceFactor, float multiplier)
{
    // This flight may need fewer dots than the last one, and those left over must not stay
    // visible.
    for (const auto& point : m_points)
        if (engine::SceneObject* dot = point.Get())
            dot->SetActive(false);
    const Vector3 velocity = direction * (forceFactor * multiplier);
    const Vector3 gravity = engine::Physics::Gravity();
    const size_t samples = m_aimPoses.size();
    for (size_t i = 0; i < samples; ++i)
    {
        const float t = static_cast<float>(i) * m_timeStep;
        // Position under constant acceleration: from + v*t + g*t*t/2. With 40 samples and a step
        // of 0.1 the last one lies at 3.9 seconds.
        m_aimPoses[i] = from + velocity * t + gravity * (t * t * 0.5f);
    }
    size_t placed = 0;
    float length = 0.f;
    // Starts at 1 because each step measures back to the previous sample; the start point itself
    // gets no dot.
    for (size_t i = 1; i < samples && placed < m_points.size(); ++i)
    {
        length += Vector3::Distance(m_aimPoses[i - 1], m_aimPoses[i]);
        if (length < m_distanceBetweenPoints)
            continue;
        if (engine::SceneObject* dot = m_points[placed].Get())
        {
            dot->SetActive(true);
            dot->GetTransform()->SetPosition(m_aimPoses[i]);
        }
        ++placed;
        // The excess is dropped, so dots sit on samples and at least m_distanceBetweenPoints of
        // path apart: with samples 0.3 apart and a distance of 0.5, every second sample gets a
        // dot, 0.6 apart.
        length = 0.f;
    }
    BaseAim::Show(from, direction, forceFactor, multiplier);
}

int TrajectoryAim::ShownPoints() const
{
    int count = 0;
    for (const auto& point : m_points)
        if (const engine::SceneObject* dot = point.Get(); dot && dot->ActiveSelf())
            ++count;
    return count;
}

void TrajectoryAim::RegisterFields(engine::TypeBuilder<TrajectoryAim>& t)
{
    t.Field("m_pointPrefab", &TrajectoryAim::m_pointPrefab);
    t.Field("m_maxPoints", &TrajectoryAim::m_maxPoints);
    t.Field("m_maxAimLength", &TrajectoryAim::m_maxAimLength);
    t.Field("m_distanceBetweenPoints", &TrajectoryAim::m_distanceBetweenPoints);
    t.Field("m_timeStep", &TrajectoryAim::m_timeStep);
    t.Field("m_points", &TrajectoryAim::m_points);
    t.Field("m_aimPoses", &TrajectoryAim::m_aimPoses);
}
