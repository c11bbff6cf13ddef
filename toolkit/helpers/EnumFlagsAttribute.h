#pragma once

namespace TamselExtra
{

/// Editor display marker: an enumeration shown as a set of flags. No data, no run-time effect.
class EnumFlagsAttribute
{
  public:
    static constexpr const char* TagName = "EnumFlags";
};

} // namespace TamselExtra
