/*
 * Builds animation curves from a flat run of floats, cutting it into one group per key and working
 * out tangents where the mode supplies none.
 */
#include "toolkit/components/AnimUtils.h"

#include <vector>

namespace TamselExtra
{

engine::AnimationCurve AnimUtils::MakeCurve(MakeCurveMode mode, std::span<const float> values)
{
    // A mode of 0 is read as plain (time, value) pairs, so the loop below still advances.
    const size_t group = static_cast<size_t>(mode) >= 1 ? static_cast<size_t>(mode) : 2;
    std::vector<engine::Keyframe> keys;
    for (size_t i = 0; i + group <= values.size(); i += group)
    {
        engine::Keyframe k;
        k.time = values[i];
        k.value = values[i + 1];
        if (mode == MakeCurveMode::WithTangents || mode == MakeCurveMode::WithWeights)
        {
            k.inTangent = values[i + 2];
            k.outTangent = values[i + 3];
        }
        if (mode == MakeCurveMode::WithWeights)
        {
            k.inWeight = values[i + 4];
            k.outWeight = values[i + 5];
        }
        keys.push_back(k);
    }
    // Keys (0, 0) and (2, 1) give a slope of 0.5, written to both ends of that segment.
    if (mode != MakeCurveMode::WithTangents && mode != MakeCurveMode::WithWeights)
        for (size_t i = 0; i + 1 < keys.size(); ++i)
        {
            const float dt = keys[i + 1].time - keys[i].time;
            // Two keys at the same time would divide by zero; they get a flat slope.
            const float slope = dt != 0.f ? (keys[i + 1].value - keys[i].value) / dt : 0.f;
            keys[i].outTangent = slope;
            keys[i + 1].inTangent = slope;
        }
    return engine::AnimationCurve(std::move(keys));
}

} // namespace TamselExtra
