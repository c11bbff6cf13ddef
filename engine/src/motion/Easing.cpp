/*
 * Maps a progress value from 0 to 1 onto an eased value, either by a closed formula picked by enum
 * or by sampling an authored curve. Both Evaluate overloads clamp the progress before using it, so
 * the formulas below can rely on that range, while their results may still leave it for the back
 * and elastic shapes. Bounce and elastic have helpers, and the other variants are built by
 * mirroring or by joining two half-size copies. Nothing here keeps state.
 */
#include "engine/motion/Easing.h"

#include "engine/content/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float HalfPi = Pi * 0.5f;

// Four parabolas joined end to end. Since n equals d squared, the first arc hits exactly 1 at t =
// 1/d, and each later offset makes its arc start and end at 1 too. For t = 0.5 the second arc
// applies: 0.5 - 1.5/2.75 is about -0.0455, which gives 0.0156 + 0.75 = 0.7656.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d)
        return n * t * t;
    if (t < 2.f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine wave under an exponential envelope, growing towards t = 1 when `in` is set and decaying
// from t = 0 otherwise.
float Elastic(float t, float amplitude, float period, bool in)
{
    // The envelope is still 2^-10 at its weak end, not zero, so the end points are returned
    // exactly instead of computed.
    if (t <= 0.f || t >= 1.f)
        return t <= 0.f ? 0.f : 1.f;
    if (period <= 0.f)
        period = 0.3f;
    float s;
    if (amplitude < 1.f)
    {
        // An amplitude below 1 could not reach the end value and would put asin outside its
        // domain. With amplitude 1 the phase shift is a quarter period, for example 0.075 for a
        // period of 0.3.
        amplitude = 1.f;
        s = period / 4.f;
    }
    else
    {
        // This shift makes amplitude * sin(-s * 2 Pi / period) equal -1, so the curve meets its
        // end point without a jump for larger amplitudes as well.
        s = period / (2.f * Pi) * std::asin(1.f / amplitude);
    }
    if (in)
    {
        t -= 1.f;
        return -(amplitude * std::pow(2.f, 10.f * t) * std::sin((t - s) * (2.f * Pi) / period));
    }
    return amplitude * std::pow(2.f, -10.f * t) * std::sin((t - s) * (2.f * Pi) / period) + 1.f;
}

} // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period)
{
    // The circular cases need this clamp, because they would otherwise take the square root of a
    // negative number.
    t = std::clamp(t, 0.f, 1.f);
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.f - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at the middle, so the join has no step; t = 0.75 yields -1 + 2.5 *
        // 0.75 = 0.875.
        return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
    {
        float u = t - 1.f;
        return u * u * u + 1.f;
    }
    case Ease::InOutCubic:
    {
        if (t < 0.5f)
            return 4.f * t * t * t;
        float u = 2.f * t - 2.f;
        return 0.5f * u * u * u + 1.f;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
    {
        float u = t - 1.f;
        return 1.f - u * u * u * u;
    }
    case Ease::InOutQuart:
    {
        if (t < 0.5f)
            return 8.f * t * t * t * t;
        float u = t - 1.f;
        return 1.f - 8.f * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
    {
        float u = t - 1.f;
        return 1.f + u * u * u * u * u;
    }
    case Ease::InOutQuint:
    {
        if (t < 0.5f)
            return 16.f * t * t * t * t * t;
        float u = t - 1.f;
        return 1.f + 16.f * u * u * u * u * u;
    }
    case Ease::InExpo:
        // Returned exactly, as the power alone would give about 0.001 at t = 0.
        return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo:
        return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        if (t <= 0.f || t >= 1.f)
            return t;
        return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f)
                        : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    case Ease::InCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
    {
        float u = t - 1.f;
        return std::sqrt(1.f - u * u);
    }
    case Ease::InOutCirc:
    {
        if (t < 0.5f)
            return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
        float u = 2.f * t - 2.f;
        return 0.5f * (std::sqrt(1.f - u * u) + 1.f);
    }
    case Ease::InBack:
        // Dips below zero before rising: with overshoot 2 and t = 0.5 it gives 0.25 * (1.5 - 2) =
        // -0.125.
        return t * t * ((overshoot + 1.f) * t - overshoot);
    case Ease::OutBack:
    {
        float u = t - 1.f;
        return u * u * ((overshoot + 1.f) * u + overshoot) + 1.f;
    }
    case Ease::InOutBack:
    {
        float s = overshoot * 1.525f;
        float u = t * 2.f;
        if (u < 1.f)
            return 0.5f * (u * u * ((s + 1.f) * u - s));
        u -= 2.f;
        return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
    }
    case Ease::InElastic:
        return Elastic(t, overshoot, period, true);
    case Ease::OutElastic:
        return Elastic(t, overshoot, period, false);
    case Ease::InOutElastic:
    {
        // Set here because Elastic would replace a missing period with its own shorter 0.3.
        float p = period > 0.f ? period : 0.45f;
        return t < 0.5f ? 0.5f * Elastic(2.f * t, overshoot, p, true)
                        : 0.5f * Elastic(2.f * t - 1.f, overshoot, p, false) + 0.5f;
    }
    case Ease::InBounce:
        // The out curve turned round in both time and value; the in-out case squeezes one copy of
        // each into its half.
        return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    }
    // Reached only for a value without a case, which then behaves as linear.
    return t;
}

float Easing::Evaluate(const AnimationCurve& curve, float t)
{
    // A curve without keys has no time range to map onto, so it acts as linear.
    if (curve.KeyCount() == 0)
        return std::clamp(t, 0.f, 1.f);
    const float first = curve.FirstKeyTime();
    const float last = curve.LastKeyTime();
    // Stretches progress over the curve's own key range: with keys from 2 to 6, t = 0.25 samples
    // time 3.
    return curve.Evaluate(first + std::clamp(t, 0.f, 1.f) * (last - first));
}

const char* Easing::Name(Ease ease)
{
    // Indexed by the enum's numeric value, so the order must follow the declaration of Ease, and a
    // new ease needs its name at the same position.
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    const auto index = static_cast<size_t>(ease);
    // A negative value turns into a huge index in the cast, so this one comparison covers both
    // ends.
    return index < std::size(names) ? names[index] : "Unknown";
}

} // namespace engine
