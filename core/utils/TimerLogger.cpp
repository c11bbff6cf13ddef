/*
 * Times the gaps between log calls from two shared start points: t0 is set by the first call and
 * kept, while tt moves to the end of each call.
 */
#include "core/utils/TimerLogger.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/time/Time.h"

#include <cmath>

std::optional<float> TimerLogger::t0;
std::optional<float> TimerLogger::tt;

namespace
{
// "0.###": at most three decimals, no trailing zeros.
std::string ThreeDecimals(float value)
{
    // 1.23456 becomes 1.235, and -0.0004 rounds to negative zero, hence the check below.
    std::string text = engine::ToText(std::round(static_cast<double>(value) * 1000.0) / 1000.0);
    return text == "-0" ? "0" : text;
}
} // namespace

void TimerLogger::Log(std::string_view text)
{
    if (!t0)
        t0 = engine::Time::RealtimeSinceStartup();
    if (!tt)
        tt = engine::Time::RealtimeSinceStartup();
    const float now = engine::Time::RealtimeSinceStartup();
    const float sincePrevious = engine::Time::RealtimeSinceStartup() - *tt;
    const float sinceFirst = engine::Time::RealtimeSinceStartup() - *t0;
    engine::Console::Log(engine::Format("<color=green>{0}</color> [{1}, {2}, {3}] {4}", Tag,
                                        ThreeDecimals(now), ThreeDecimals(sincePrevious),
                                        ThreeDecimals(sinceFirst), text));
    // Read afresh after the line is written, so the time spent writing is not counted in the next
    // gap.
    tt = engine::Time::RealtimeSinceStartup();
}
