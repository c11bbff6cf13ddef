/*
 * Stores keyframes sorted by time and evaluates a smooth curve through them. Evaluate first maps a
 * time outside the keys back into their range with the wrap mode of that side, then finds the two
 * keys around it and blends them with cubic Hermite weights. The search relies on the order, so
 * the constructor and SetKeys sort, and AddKey inserts in place.
 */
#include "engine/content/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
void SortKeys(std::vector<Keyframe>& keys)
{
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float PositiveMod(float x, float m)
{
    // fmod keeps the sign of x: -0.25 with m = 1 gives -0.25, which is lifted to 0.75.
    float r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys))
{
    SortKeys(m_keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Two keys at the same time would divide by zero, so the slope is flat then.
    const float slope = t1 == t0 ? 0.f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0.f, slope}, {t1, v1, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({{t0, v0, 0.f, 0.f}, {t1, v1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v)
{
    return AnimationCurve({{t0, v, 0.f, 0.f}, {t1, v, 0.f, 0.f}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    m_keys = std::move(keys);
    SortKeys(m_keys);
}

size_t AnimationCurve::AddKey(const Keyframe& key)
{
    // Finds the first later key, so a new key goes after those with the same time.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = m_keys.insert(it, key);
    return static_cast<size_t>(it - m_keys.begin());
}

float AnimationCurve::WrapTime(float time) const
{
    const float first = m_keys.front().time;
    const float last = m_keys.back().time;
    const float length = last - first;
    if (time >= first && time <= last)
        return time;
    const CurveWrap wrap = time < first ? m_preWrap : m_postWrap;
    if (length <= 0.f || wrap == CurveWrap::Clamp)
        return std::clamp(time, first, last);
    if (wrap == CurveWrap::Loop)
        return first + PositiveMod(time - first, length);
    // The remaining mode runs forth and back, with a period of twice the length. For keys from 0
    // to 1, time 1.3 gives d = 1.3, which mirrors to 0.7.
    float d = PositiveMod(time - first, 2.f * length);
    if (d > length)
        d = 2.f * length - d;
    return first + d;
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty())
        return 0.f;
    if (m_keys.size() == 1)
        return m_keys.front().value;
    const float t = WrapTime(time);
    if (t <= m_keys.front().time)
        return m_keys.front().value;
    if (t >= m_keys.back().time)
        return m_keys.back().value;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                 [](float x, const Keyframe& k) { return x < k.time; });
    // t lies strictly between the first and last key here, so next has a key before it and is not
    // the end.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.f)
        return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value; // stepped segment
    const float s = (t - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. With flat tangents,
    // values 0 and 4 give 2 halfway.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace engine
