/*
 * Solves a parametric line for the point at a given coordinate and prints the line as text.
 */
#include "toolkit/geometry/LineEquation.h"

#include "engine/core/Text.h"
#include "toolkit/helpers/NumberFormat.h"

#include <cmath>

namespace TamselExtra
{

namespace
{

// The engine has no vector text of its own; this is the platform's default one, two decimals.
std::string VectorText(engine::Vector3 v)
{
    return engine::Format("({0}, {1}, {2})", NumberFormat::ToString(v.x, "F2"),
                          NumberFormat::ToString(v.y, "F2"), NumberFormat::ToString(v.z, "F2"));
}

} // namespace

std::optional<engine::Vector3> LineEquation::EvaluateAt(std::optional<float> x, std::optional<float> y,
                                                        std::optional<float> z) const
{
    const std::optional<float> values[3] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis)
    {
        if (!values[axis])
            continue;
        // A zero direction component gives an infinity or NaN, which the finite check rejects so
        // the next given axis is tried. With point (1, 2, 3), direction (2, 0, 1) and x = 5, k is
        // 2 and the result is (5, 2, 5).
        const float k = (*values[axis] - point[axis]) / direction[axis];
        if (std::isfinite(k))
            return Evaluate(k);
    }
    return std::nullopt;
}

std::string LineEquation::ToString() const
{
    return engine::Format("l : {0} + k{1}", VectorText(point), VectorText(direction));
}

} // namespace TamselExtra
