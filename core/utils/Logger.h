#pragma once

#include <string_view>

/// The logging facade every subsystem calls. The shipped configuration is silent: every operation
/// discards its input except LogEvent, which writes one information line.
class Logger
{
  public:
    template <typename... Args> static void Log(Args&&...) {}
    template <typename... Args> static void ColorLog(Args&&...) {}
    template <typename... Args> static void Error(Args&&...) {}
    template <typename... Args> static void _Log(Args&&...) {}
    template <typename... Args> static void _Error(Args&&...) {}
    template <typename... Args> static void ThreadLog(Args&&...) {}

    /// Writes the text as one information line of the engine console.
    static void LogEvent(std::string_view text);
};
