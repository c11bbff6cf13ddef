#pragma once

#include "engine/math/Random.h"

#include <algorithm>
#include <vector>

namespace TamselExtra
{

/// Keys with cumulative chances (shares of 1, not normalised); the part of [0, 1] the chances do
/// not cover goes to the last key when `fulfill` is set, else to the caller's default.
template <typename T> class EnumChanceDistribution
{
  public:
    bool fulfill = false;
    std::vector<T> keys;
    std::vector<float> values;

    /// The first key whose running chance sum reaches `t`.
    T Evaluate(float t, const T& defaultValue) const
    {
        const size_t n = std::min(keys.size(), values.size());
        float sum = 0.0f;
        for (size_t i = 0; i < n; ++i)
        {
            sum += values[i];
            if (t <= sum)
                return keys[i];
        }
        if (fulfill && !keys.empty())
            return keys.back();
        return defaultValue;
    }

    /// Evaluate of a uniform draw in [0, 1] from the engine's shared random generator.
    T GetRandom(const T& defaultValue) const
    {
        return Evaluate(engine::Random::Shared().Value(), defaultValue);
    }
};

} // namespace TamselExtra
