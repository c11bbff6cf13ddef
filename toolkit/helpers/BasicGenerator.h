#pragma once

#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace TamselExtra
{

/// Random placement helpers: positions kept apart from each other, and weighted picks.
class BasicGenerator
{
  public:
    BasicGenerator() = delete;

    /// count positions from genAPos, each the best of up to maxTries draws at keeping dist away from
    /// the others and from extraAvoid; a too-close best draw is still kept. No generator gives none.
    static std::vector<engine::Vector3>
    GenerateSeparatedPositions(const std::function<engine::Vector3()>& genAPos, int count, float dist = 2.0f,
                               int maxTries = 10, std::span<const engine::Vector3> extraAvoid = {});

    /// One item picked with probability proportional to its weight (the engine's shared generator);
    /// T's default value when nothing is picked (an empty list, for one).
    template <typename T> static T GetWeightedRandom(const std::vector<std::pair<T, float>>& ie)
    {
        float total = 0.0f;
        for (const auto& entry : ie)
            total += entry.second;
        const float threshold = total * engine::Random::Shared().Value();
        float sum = 0.0f;
        for (const auto& entry : ie)
        {
            sum += entry.second;
            if (sum >= threshold)
                return entry.first;
        }
        return T{};
    }
};

} // namespace TamselExtra
