/*
 * Builds a list of positions by drawing candidates and keeping the one that lies best apart from
 * those already placed and from a list of places to avoid. Each accepted position joins the list
 * and so constrains the later ones. The generator runs at most count times the number of tries, so
 * the loop ends even when the wanted distance can't be met.
 */
#include "toolkit/helpers/BasicGenerator.h"

#include <algorithm>

namespace TamselExtra
{

namespace
{

float SqrDistance(engine::Vector3 a, engine::Vector3 b)
{
    const engine::Vector3 d = a - b;
    return engine::Vector3::Dot(d, d);
}

} // namespace

std::vector<engine::Vector3>
BasicGenerator::GenerateSeparatedPositions(const std::function<engine::Vector3()>& genAPos, int count,
                                           float dist, int maxTries,
                                           std::span<const engine::Vector3> extraAvoid)
{
    std::vector<engine::Vector3> list;
    if (!genAPos || count <= 0)
        return list;
    list.reserve(static_cast<size_t>(count));
    const int tries = std::max(maxTries, 1);
    const float limit = dist * dist;
    while (static_cast<int>(list.size()) < count)
    {
        float best = -1.0f;
        engine::Vector3 chosen;
        for (int attempt = 0; attempt < tries; ++attempt)
        {
            const engine::Vector3 candidate = genAPos();
            float score = 0.0f;
            bool any = false;
            const auto accumulate = [&](engine::Vector3 p)
            {
                const float d = SqrDistance(candidate, p);
                // The score is the product of squared distances, so one near neighbour pulls it
                // down: 1 and 9 give 9, while 4 and 4 give 16 and win.
                score = any ? score * d : d;
                any = true;
            };
            std::for_each(list.begin(), list.end(), accumulate);
            std::for_each(extraAvoid.begin(), extraAvoid.end(), accumulate);
            // best starts negative, so the first draw is taken whatever its score, and chosen is
            // set before the test below reads it.
            if (best < 0.0f || score > best)
            {
                chosen = candidate;
                best = score;
            }
            // A point at exactly dist still counts as too close: with dist 2, a squared distance
            // of 4 fails.
            const auto tooClose = [&](engine::Vector3 p) { return SqrDistance(chosen, p) <= limit; };
            if (std::none_of(list.begin(), list.end(), tooClose) &&
                std::none_of(extraAvoid.begin(), extraAvoid.end(), tooClose))
                break;
        }
        list.push_back(chosen);
    }
    return list;
}

} // namespace TamselExtra
