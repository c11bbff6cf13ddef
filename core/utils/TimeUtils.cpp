/*
 * Reads the wall clock as 100 ns ticks, converts between ticks and seconds, and writes durations
 * as text. The three formatters break their seconds up with Split, so a fraction of a second is
 * dropped, not rounded. The shop format also depends on g_translator, a shared pointer that starts
 * out null and that SetTranslator replaces.
 */
#include "core/utils/TimeUtils.h"

#include "engine/core/Text.h"
#include "engine/time/WallClock.h"

namespace
{
TimeUtils::Translator g_translator = nullptr;

std::string Translate(std::string_view key)
{
    return g_translator ? g_translator(key) : std::string();
}

struct SpanParts
{
    int64_t days;
    int64_t hours;
    int64_t minutes;
    int64_t seconds;
};

// 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds: 26 whole hours leave 2 after % 24,
// and 1563 whole minutes leave 3 after % 60.
SpanParts Split(double seconds)
{
    // Components of a span truncated to whole ticks; negative spans keep their sign per component.
    const int64_t ticks = TimeUtils::SecondsToTicks(seconds);
    const int64_t totalSeconds = ticks / TimeUtils::TicksPerSecond;
    return {totalSeconds / 86400, (totalSeconds / 3600) % 24, (totalSeconds / 60) % 60, totalSeconds % 60};
}

std::string TwoDigits(int64_t value)
{
    std::string text = engine::ToText(static_cast<long long>(value < 0 ? -value : value));
    if (text.size() < 2)
        text.insert(0, 2 - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

} // namespace

int64_t TimeUtils::CurrentTicksUtc()
{
    return engine::WallClock::UtcTicks();
}

int64_t TimeUtils::CurrentTicks()
{
    return engine::WallClock::LocalTicks();
}

double TimeUtils::CurrentSeconds()
{
    return TicksToSeconds(CurrentTicks());
}

double TimeUtils::CurrentSecondsUtc()
{
    return TicksToSeconds(CurrentTicksUtc());
}

double TimeUtils::TicksToSeconds(int64_t ticks)
{
    return static_cast<double>(ticks) / 1e7;
}

int64_t TimeUtils::SecondsToTicks(double seconds)
{
    return static_cast<int64_t>(seconds * 1e7);
}

double TimeUtils::TimespanSeconds(int64_t ticks, int64_t lastTicks)
{
    // The ticks are subtracted as integers first, since present-day epoch ticks exceed 2^53 and a
    // double could no longer hold each one exactly.
    return TicksToSeconds(ticks - lastTicks);
}

double TimeUtils::TimespanHours(int64_t ticks, int64_t lastTicks)
{
    return TicksToSeconds(ticks - lastTicks) / 3600.0;
}

std::string TimeUtils::FormatTimeSpan(double seconds)
{
    const SpanParts s = Split(seconds);
    // Tests the hour part alone, so 86465 seconds, a day and 65 seconds, read "01:05".
    if (s.hours <= 0)
        return TwoDigits(s.minutes) + ":" + TwoDigits(s.seconds);
    return TwoDigits(s.hours) + ":" + TwoDigits(s.minutes) + ":" + TwoDigits(s.seconds);
}

std::string TimeUtils::FormatTimeSpanExcludeSecond(double seconds)
{
    const SpanParts s = Split(seconds);
    if (s.hours <= 0)
        return TwoDigits(s.minutes) + "min";
    return TwoDigits(s.hours) + "h:" + TwoDigits(s.minutes) + "min";
}

std::string TimeUtils::FormatTimeSpanInShop(double seconds)
{
    const SpanParts s = Split(seconds);
    // Days count as hours here: 90060 seconds give 25 hours and 1 minute. Zero minutes are left
    // out beside hours but shown when there is no full hour.
    const int64_t hours = s.days * 24 + s.hours;
    if (hours <= 0)
        return engine::ToText(static_cast<long long>(s.minutes)) + Translate("Time/Minute");
    const std::string minutePart =
        s.minutes > 0 ? engine::ToText(static_cast<long long>(s.minutes)) + Translate("Time/Minute")
                      : std::string();
    return engine::ToText(static_cast<long long>(hours)) +
           Translate(hours == 1 ? "Time/Hour" : "Time/Hours") + minutePart;
}

void TimeUtils::SetTranslator(Translator translator)
{
    g_translator = translator;
}
