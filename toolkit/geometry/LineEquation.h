#pragma once

#include "engine/math/Vector3.h"

#include <optional>
#include <string>

namespace TamselExtra
{

/// Parametric 3D line point + direction * k; the direction is not normalised.
struct LineEquation
{
    engine::Vector3 point;
    engine::Vector3 direction;

    constexpr LineEquation() = default;
    constexpr LineEquation(engine::Vector3 point_, engine::Vector3 dir) : point(point_), direction(dir) {}

    /// point + direction * length.
    engine::Vector3 Evaluate(float length) const { return point + direction * length; }
    /// The point whose coordinate on the first usable given axis (x, then y, then z) has the given
    /// value; absent when no given axis yields a finite line parameter.
    std::optional<engine::Vector3> EvaluateAt(std::optional<float> x = std::nullopt,
                                              std::optional<float> y = std::nullopt,
                                              std::optional<float> z = std::nullopt) const;
    /// "l : (px, py, pz) + k(dx, dy, dz)".
    std::string ToString() const;
};

} // namespace TamselExtra
