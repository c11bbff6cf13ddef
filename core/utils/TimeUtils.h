#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Time stamps of the whole application: epoch seconds (seconds since 1970-01-01 00:00 on the local
/// clock, as a double) and ticks (100 ns units), with three duration formats.
class TimeUtils
{
  public:
    /// Ticks per second.
    static constexpr int64_t TicksPerSecond = 10'000'000;

    /// Ticks of the local wall clock now since 1970-01-01 00:00 local time.
    static int64_t CurrentTicks();
    /// Ticks of the UTC clock now since 1970-01-01 00:00 UTC.
    static int64_t CurrentTicksUtc();
    /// CurrentTicks in seconds (epoch seconds of the local clock).
    static double CurrentSeconds();
    /// CurrentTicksUtc in seconds.
    static double CurrentSecondsUtc();
    static double TicksToSeconds(int64_t ticks);
    /// Seconds x 10^7, truncated toward zero.
    static int64_t SecondsToTicks(double seconds);
    /// (ticks - lastTicks) in seconds.
    static double TimespanSeconds(int64_t ticks, int64_t lastTicks);
    /// (ticks - lastTicks) in hours.
    static double TimespanHours(int64_t ticks, int64_t lastTicks);

    /// "mm:ss", or "hh:mm:ss" from one hour on; whole days are dropped.
    static std::string FormatTimeSpan(double seconds);
    /// "mmmin", or "hhh:mmmin" from one hour on.
    static std::string FormatTimeSpanExcludeSecond(double seconds);
    /// Hours (days included) and minutes with the translated unit words "Time/Hour", "Time/Hours" and
    /// "Time/Minute".
    static std::string FormatTimeSpanInShop(double seconds);

    /// Translation of a term; an absent key gives the empty text.
    using Translator = std::string (*)(std::string_view key);
    /// Installs the translation the shop durations use (the localiser sets it; until then every unit
    /// word is empty).
    static void SetTranslator(Translator translator);
};
