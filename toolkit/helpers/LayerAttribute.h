#pragma once

namespace TamselExtra
{

/// Editor display marker: an integer shown as a layer picker. No data, no run-time effect.
class LayerAttribute
{
  public:
    static constexpr const char* TagName = "Layer";
};

} // namespace TamselExtra
