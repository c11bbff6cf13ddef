#pragma once

#include <cstddef>
#include <vector>

namespace engine
{

/// One key of an animation curve: a time, a value and the slopes arriving at and leaving the key.
struct Keyframe
{
    /// Time of the key (curve units, usually seconds or a 0..1 fraction).
    float time = 0.f;
    /// Value at the key.
    float value = 0.f;
    /// Slope (value per time unit) arriving at the key; infinite makes the segment before it stepped.
    float inTangent = 0.f;
    /// Slope leaving the key; infinite makes the segment after it stepped.
    float outTangent = 0.f;
    /// Tangent weights arriving at and leaving the key, kept for tools that author them; evaluation
    /// is the unweighted Hermite segment.
    float inWeight = 1.f / 3.f;
    float outWeight = 1.f / 3.f;
};

/// What a curve gives for times before its first key or after its last one.
enum class CurveWrap
{
    Clamp,   ///< the first (last) key's value
    Loop,    ///< the curve repeats
    PingPong ///< the curve repeats, every other pass backwards
};

/// A keyed curve evaluated with cubic Hermite segments between keys, sorted by time. Content form:
/// `{ "keys": [[t, v, inTangent, outTangent], ...], "preWrap": "Clamp", "postWrap": "Loop" }`.
class AnimationCurve
{
  public:
    /// A curve without keys (evaluates to 0).
    AnimationCurve() = default;
    /// A curve from keys (sorted by time here).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1); clamped outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An ease-in-out from (t0, v0) to (t1, v1): flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    /// The value at a time (wrap modes applied outside the keys); 0 without keys.
    float Evaluate(float time) const;

    /// The keys sorted by time.
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    /// Number of keys.
    size_t KeyCount() const { return m_keys.size(); }
    /// Replaces the keys (sorted by time here).
    void SetKeys(std::vector<Keyframe> keys);
    /// Inserts a key in time order; returns its index.
    size_t AddKey(const Keyframe& key);
    /// Time of the first key (0 without keys).
    float FirstKeyTime() const { return m_keys.empty() ? 0.f : m_keys.front().time; }
    /// Time of the last key (0 without keys).
    float LastKeyTime() const { return m_keys.empty() ? 0.f : m_keys.back().time; }

    /// Behaviour before the first key.
    CurveWrap PreWrap() const { return m_preWrap; }
    void SetPreWrap(CurveWrap wrap) { m_preWrap = wrap; }
    /// Behaviour after the last key.
    CurveWrap PostWrap() const { return m_postWrap; }
    void SetPostWrap(CurveWrap wrap) { m_postWrap = wrap; }

  private:
    float WrapTime(float time) const;

    std::vector<Keyframe> m_keys;
    CurveWrap m_preWrap = CurveWrap::Clamp;
    CurveWrap m_postWrap = CurveWrap::Clamp;
};

} // namespace engine
