#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Prints timing lines: real time now, the time since the previous line and since the first one.
class TimerLogger
{
  public:
    static constexpr const char* Tag = "[Timer] ";

    /// Writes "<color=green>[Timer] </color> [now, since previous, since first] text".
    static void Log(std::string_view text);

  private:
    static std::optional<float> t0;
    static std::optional<float> tt;
};
