#pragma once

#include <string_view>

namespace TamselExtra
{

/// Profiler markers; the runtime has no profiler, so both do nothing.
class ProfilerUtils
{
  public:
    static void BeginSample(std::string_view label) { (void)label; }
    static void EndSample() {}
};

} // namespace TamselExtra
