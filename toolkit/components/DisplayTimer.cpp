/*
 * Turns the distance between a target moment and the local clock into text and hands it to a text
 * setter. A routine started on enable calls Refresh about once a second, and setting a target
 * calls it directly. Each refresh works out the target anew, so the hour and midnight targets roll
 * forward by themselves once reached.
 */
#include "toolkit/components/DisplayTimer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/time/WallClock.h"
#include "toolkit/components/TextSetter.h"

#include <cstdio>

namespace TamselExtra
{
namespace
{
constexpr int64_t TicksPerSecond = engine::WallClock::TicksPerSecond;
constexpr int64_t TicksPerHour = TicksPerSecond * 3600;
constexpr int64_t TicksPerDay = TicksPerHour * 24;
constexpr std::string_view DefaultFormat = "hh\\:mm\\:ss";

// Whole multiples of `unit` below or at t, for negative t too.
int64_t FloorTo(int64_t t, int64_t unit)
{
    const int64_t q = t / unit;
    // Division rounds toward zero, so a negative remainder needs one step down: t = -1 with unit
    // 10 gives q = 0 and a result of -10, not 0.
    return (t % unit < 0 ? q - 1 : q) * unit;
}
} // namespace

void DisplayTimer::RegisterFields(engine::TypeBuilder<DisplayTimer>& t)
{
    t.Field("textSetter", &DisplayTimer::textSetter);
    t.Field("format", &DisplayTimer::format);
    t.Field("type", &DisplayTimer::type);
    t.Field("allowNegativeTime", &DisplayTimer::allowNegativeTime);
    t.Field("manualTargetTime", &DisplayTimer::manualTargetTime);
    t.Method("Refresh", &DisplayTimer::Refresh);
}

std::optional<int64_t> DisplayTimer::ParseLocalTime(std::string_view text)
{
    return engine::WallClock::ParseLocal(text);
}

// A target set through SetTargetTime wins over the text field, and a readable text wins over the
// type.
int64_t DisplayTimer::TargetTime() const
{
    if (m_manualTarget)
        return *m_manualTarget;
    if (!manualTargetTime.empty())
        if (const auto parsed = ParseLocalTime(manualTargetTime))
            return *parsed;
    const int64_t now = engine::WallClock::LocalTicks();
    switch (type)
    {
    case Type::NextHour:
        // Strictly after now: both 14:00:00 and 14:20:00 lead to 15:00:00.
        return FloorTo(now, TicksPerHour) + TicksPerHour;
    case Type::Tomorrow:
        return FloorTo(now, TicksPerDay) + TicksPerDay;
    case Type::Manual:
        break;
    }
    return now;
}

void DisplayTimer::SetTargetTime(int64_t localTicks)
{
    m_manualTarget = localTicks;
    Refresh();
}

// Walks the format once, writing into a local text, so that out changes only when the whole format
// was readable.
bool DisplayTimer::FormatSpan(int64_t ticks, std::string_view f, std::string& out)
{
    const bool negative = ticks < 0;
    const int64_t total = (negative ? -ticks : ticks) / TicksPerSecond;
    // Days, hours, minutes and seconds, in the order of the slot numbers below. 93784 seconds
    // split into 1, 2, 3 and 4.
    const int64_t parts[] = {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
    std::string text;
    for (size_t i = 0; i < f.size(); ++i)
    {
        const char c = f[i];
        if (c == '\\')
        {
            if (i + 1 >= f.size())
                return false;
            text += f[++i];
            continue;
        }
        if (c == '\'' || c == '"')
        {
            const size_t close = f.find(c, i + 1);
            if (close == std::string_view::npos)
                return false;
            text.append(f.substr(i + 1, close - i - 1));
            i = close;
            continue;
        }
        // Any other bare character makes the format unreadable, even a colon, which is why the
        // default format escapes its colons.
        const int slot = c == 'd' ? 0 : c == 'h' ? 1 : c == 'm' ? 2 : c == 's' ? 3 : -1;
        if (slot < 0)
            return false;
        // The number of repeated letters is the minimum width, padded with zeros: 2 hours print as
        // "2" for "h" and "02" for "hh".
        size_t run = 1;
        while (i + run < f.size() && f[i + run] == c)
            ++run;
        // Days take any number of digits; the others one or two.
        if (slot > 0 && run > 2)
            return false;
        char digits[32];
        std::snprintf(digits, sizeof digits, "%0*lld", static_cast<int>(run),
                      static_cast<long long>(parts[slot]));
        text += digits;
        // The loop's own increment steps over the last letter of the run.
        i += run - 1;
    }
    // Like the standard duration texts, a negative span leads with its sign.
    out = negative ? "-" + text : text;
    return true;
}

void DisplayTimer::Refresh()
{
    // Remembering the text last checked limits the error line to once per new text, not once per
    // refresh.
    if (!manualTargetTime.empty() && manualTargetTime != m_parsedFrom)
    {
        m_parsedFrom = manualTargetTime;
        if (!ParseLocalTime(manualTargetTime))
            engine::Console::LogError(
                "DisplayTimer: manualTargetTime \"" + manualTargetTime +
                "\" is not a local \"yyyy-MM-dd HH:mm:ss\"; counting to the type's target");
    }
    int64_t span = TargetTime() - engine::WallClock::LocalTicks();
    // Without negative times, an overdue target counts upward from zero.
    if (span < 0 && !allowNegativeTime)
        span = -span;
    std::string text;
    if (!FormatSpan(span, format, text))
    {
        engine::Console::LogError("DisplayTimer: cannot read the format \"" + format + "\"; showing " +
                                  std::string(DefaultFormat));
        FormatSpan(span, DefaultFormat, text);
    }
    if (TextSetter* setter = textSetter.Get())
        setter->Set({text});
}

void DisplayTimer::OnEnable()
{
    StartRoutine(RefreshEverySecond());
}

engine::Routine DisplayTimer::RefreshEverySecond()
{
    while (true)
    {
        Refresh();
        // Waits in real time, so a paused or slowed game does not hold up the countdown.
        co_await engine::WaitForSecondsRealtime(1.f);
    }
}

} // namespace TamselExtra
