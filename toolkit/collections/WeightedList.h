#pragma once

#include "engine/math/Random.h"

#include <map>
#include <memory>
#include <utility>

namespace TamselExtra
{

/// A random pick over weighted keys. The weights are shared, not copied: later changes to them
/// change the picks. Keys are walked in the map's own order (key order for the default map).
template <typename T, typename TWeights = std::map<T, float>> class WeightedList
{
  public:
    explicit WeightedList(std::shared_ptr<TWeights> weightsIn) : weights(std::move(weightsIn)) {}

    /// The weights summed in enumeration order; 0 without weights.
    float SumWeight() const
    {
        float total = 0.0f;
        if (weights)
        {
            for (const auto& [key, weight] : *weights)
                total += weight;
        }
        return total;
    }

    /// A weighted pick with the engine's shared random generator.
    T GetRandom() const { return Evaluate(engine::Random::Shared().Value()); }

    /// The pick for the uniform draw `r` in [0, 1]: the first key whose running weight sum reaches
    /// total x r; the default value when the total is not above 0 or rounding leaves no match.
    T Evaluate(float r) const
    {
        const float total = SumWeight();
        if (!(total > 0.0f))
            return T();
        const float target = total * r;
        float sum = 0.0f;
        for (const auto& [key, weight] : *weights)
        {
            sum += weight;
            if (target <= sum)
                return key;
        }
        return T();
    }

    std::shared_ptr<TWeights> weights;
};

} // namespace TamselExtra
