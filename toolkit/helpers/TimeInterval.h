#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace TamselExtra
{

/// A named span of ticks (100 ns each), from one tick to one year.
struct TimeInterval
{
    /// Ticks per second.
    static constexpr int64_t tps = 10000000;

    /// Length in ticks of 100 ns.
    int64_t ticks = 0;
    /// Full name ("minute").
    std::string name;
    /// Abbreviation ("m").
    std::string abbr;

    TimeInterval() = default;
    TimeInterval(int64_t t, std::string n, std::string a) : ticks(t), name(std::move(n)), abbr(std::move(a))
    {
    }

    static const TimeInterval Tick;
    static const TimeInterval Ms;
    static const TimeInterval Sec;
    static const TimeInterval Min;
    static const TimeInterval Hour;
    static const TimeInterval Day;
    /// Thirty days.
    static const TimeInterval Month;
    /// 365.25 days.
    static const TimeInterval Year;
};

} // namespace TamselExtra
