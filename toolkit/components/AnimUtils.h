#pragma once

#include "engine/content/AnimationCurve.h"

#include <span>

namespace TamselExtra
{

/// Animation curves from flat lists of numbers.
class AnimUtils
{
  public:
    /// The value is the number of floats per key.
    enum class MakeCurveMode
    {
        Simple = 2,
        WithTangents = 4,
        WithWeights = 6
    };

    AnimUtils() = delete;

    /// One key per whole group of `mode` floats (a shorter tail is ignored), in the order given:
    /// (time, value) for Simple, with in- and out-tangents for WithTangents, and tangent weights too
    /// for WithWeights. Simple keys get the slopes of their segments, so the curve runs straight
    /// from key to key.
    static engine::AnimationCurve MakeCurve(MakeCurveMode mode, std::span<const float> values);
};

} // namespace TamselExtra
