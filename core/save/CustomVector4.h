#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

#include <array>

/// Four floats of a trophy's per-vertex data, made from a colour (r, g, b, a) or a vector (x, y, z, w).
class CustomVector4
{
  public:
    CustomVector4() = default;
    explicit CustomVector4(const engine::Color& color);
    explicit CustomVector4(const engine::Vector4& vector);
    explicit CustomVector4(const std::array<float, 4>& values) : customVector4(values) {}

    /// The four floats as a colour (r, g, b, a).
    engine::Color GetColor() const;
    /// The four floats as a vector handed back as a colour: the same four numbers.
    engine::Color GetVector4() const;

    /// The stored floats.
    std::array<float, 4> customVector4{};

    bool operator==(const CustomVector4& other) const = default;
};
