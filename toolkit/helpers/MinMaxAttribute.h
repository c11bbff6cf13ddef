#pragma once

namespace TamselExtra
{

/// Editor display marker: a float pair shown as a range slider between the limits. No run-time effect.
class MinMaxAttribute
{
  public:
    static constexpr const char* TagName = "MinMax";
    float MinLimit = 0.f;
    float MaxLimit = 1.f;

    MinMaxAttribute() = default;
    MinMaxAttribute(float min, float max) : MinLimit(min), MaxLimit(max) {}
};

} // namespace TamselExtra
