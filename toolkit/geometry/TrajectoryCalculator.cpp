#include "toolkit/geometry/TrajectoryCalculator.h"

#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace TamselExtra
{

using engine::Vector3;

const engine::AnimationCurve TrajectoryCalculator::ArcLengthCurve({
    {0.0f, 0.0f, 4.0f, 4.0f},
    {0.5f, 1.0f, 0.0f, 0.0f},
    {1.0f, 0.0f, 4.0f, 4.0f},
});

Vector3 TrajectoryCalculator::CalculateStartVelocity(Vector3 from, Vector3 to, float height, float gravity,
                                                     float& time)
{
    const float g = gravity > 0.0f ? -gravity : gravity;
    const float apexY = std::max(from.y, to.y) + height;
    const float tDown = std::sqrt(-2.0f * (apexY - to.y) / g);
    const float tUp = std::sqrt(2.0f * (apexY - from.y) / -g);
    const float total = tDown + tUp;
    time = total;
    return {(to.x - from.x) / total, tUp * -g, (to.z - from.z) / total};
}

float TrajectoryCalculator::CalculateArcLength(Vector3 from, Vector3 to, float height, int iterations)
{
    const int k = std::clamp(iterations - 1, 0, 10);
    const int n = 1 << k;
    const float apexY = std::max(from.y, to.y) + height;

    // The ballistic path over the flight fraction s is one parabola through from, the apex and to,
    // whatever the gravity: y(s) = apexY - (a + b)^2 (s - a / (a + b))^2 with a, b the square roots of
    // the rise and the fall. No rise and no fall (a + b = 0) is the flat line at the apex height.
    const float a = std::sqrt(apexY - from.y);
    const float b = std::sqrt(apexY - to.y);
    const float sum = a + b;
    const auto heightAt = [&](float s)
    {
        if (sum == 0.0f)
            return apexY;
        const float off = s - a / sum;
        return apexY - sum * sum * off * off;
    };

    float length = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const float t0 = static_cast<float>(i) / static_cast<float>(n);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n);
        Vector3 p0 = Vector3::Lerp(from, to, t0);
        Vector3 p1 = Vector3::Lerp(from, to, t1);
        p0.y = heightAt(t0);
        p1.y = heightAt(t1);
        length += Vector3::Distance(p0, p1);
    }
    return length;
}

} // namespace TamselExtra
