#pragma once

namespace engine
{

class AnimationCurve;

/// Named easing functions: each maps the normalised time of a tween (0..1) to its blend factor.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

/// Evaluation of the named eases and of animation-curve eases.
class Easing
{
  public:
    /// Overshoot of the Back eases when none is given (about 10% past the end).
    static constexpr float DefaultOvershoot = 1.70158f;
    /// Period of the Elastic eases when none is given (fraction of the tween's duration); 0 picks it.
    static constexpr float DefaultPeriod = 0.f;

    /// Blend factor of `ease` at normalised time `t` (clamped to 0..1). `overshoot` is the Back
    /// overshoot or the Elastic amplitude (1 and below: no extra amplitude); `period` the Elastic period.
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot,
                          float period = DefaultPeriod);
    /// Blend factor of a curve used as an ease: the curve is read over its own key range, so a curve
    /// from time 0 to its last key time maps the whole tween.
    static float Evaluate(const AnimationCurve& curve, float t);
    /// The ease's name ("OutQuad"); "Unknown" for a value outside the enum.
    static const char* Name(Ease ease);
};

} // namespace engine
