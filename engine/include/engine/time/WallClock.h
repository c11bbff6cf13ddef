#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// The one source of the date and time of day for the whole program: both TimeUtils classes and every
/// time stamp read it, so tests can set it, advance it or tie it to the virtual frame clock. Ticks are
/// 100 ns units. Main thread for the test controls; reading is safe from any thread.
class WallClock
{
  public:
    /// Ticks per second.
    static constexpr int64_t TicksPerSecond = 10'000'000;

    /// Ticks since 1970-01-01 00:00 UTC now.
    static int64_t UtcTicks();
    /// Offset of local time from UTC in seconds at the given UTC ticks (east positive).
    static int64_t LocalOffsetSeconds(int64_t utcTicks);
    /// Ticks of the local date and time now since 1970-01-01 00:00 local time.
    static int64_t LocalTicks();

    /// Formats local ticks (as from LocalTicks) with a custom date pattern of "yyyy", "MM", "dd", "HH",
    /// "mm", "ss" and "zzz" (the local offset as "+hh:mm"); other characters are copied.
    static std::string Format(int64_t localTicks, std::string_view pattern);
    /// The local time now as "yyyy-MM-dd HH:mm:ss zzz".
    static std::string LocalNowText();
    /// Local ticks of a "yyyy-MM-dd HH:mm:ss" text (the inverse of Format with that pattern); nothing for
    /// any other text or an impossible date.
    static std::optional<int64_t> ParseLocal(std::string_view text);

    // Test controls (engine::testing::World puts them back).
    /// Freezes the clock at the given UTC ticks; it moves only by Advance (or the frame clock, below).
    static void SetUtcTicksForTests(int64_t utcTicks);
    /// Moves a set clock forward (or back) by seconds; no effect on the system clock.
    static void AdvanceForTests(double seconds);
    /// While on, a set clock also moves with the unscaled frame time (Time::UnscaledTimeAsDouble).
    static void FollowVirtualClockForTests(bool follow);
    /// Fixes the local offset (seconds east of UTC) instead of the machine's time zone.
    static void SetLocalOffsetForTests(int64_t seconds);
    /// Back to the system clock and the machine's time zone.
    static void ResetForTests();
};

} // namespace engine
