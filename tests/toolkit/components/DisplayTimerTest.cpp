/*
 * Checks a countdown end to end: a timer works out the time left and writes it through a text
 * setter into a text, and the tests read that text back. The fixture builds all three on one
 * inactive object and pins the local offset to zero, so the local times in the tables are also the
 * clock's own. A test then either freezes the clock and refreshes by hand, or lets the clock
 * follow the simulated frames.
 */
#include "toolkit/components/DisplayTimer.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Text.h"
#include "toolkit/components/TextSetter.h"

#include <gtest/gtest.h>

#include <string>

using engine::SceneObject;
using engine::WallClock;
using namespace TamselExtra;

namespace
{
constexpr int64_t Second = WallClock::TicksPerSecond;

// A timer writing through a text setter into a text, on a frozen clock in a fixed time zone.
struct DisplayTimerTest : ::testing::Test
{
    engine::testing::World world{10};
    DisplayTimer* timer = nullptr;
    engine::Text* text = nullptr;

    DisplayTimerTest()
    {
        world.MakeScene();
        WallClock::SetLocalOffsetForTests(0);
        SceneObject* go = SceneObject::Create("Timer");
        // Inactive while it is put together, so the timer is not enabled before it has its setter.
        // Tests that never activate it see only what their own calls write.
        go->SetActive(false);
        text = go->AddComponent<engine::Text>();
        auto* setter = go->AddComponent<TextSetter>();
        // The template is nothing but the placeholder, so the text can be compared with the bare
        // time.
        setter->replaceTemplate = "{0}";
        timer = go->AddComponent<DisplayTimer>();
        timer->textSetter = setter;
    }
    // The clock's offset and ticks are static state and would otherwise leak into the next test.
    ~DisplayTimerTest() override { WallClock::ResetForTests(); }

    void At(const char* localTime)
    {
        // The string must parse, because the result is dereferenced unchecked. Local ticks serve
        // as UTC ticks only because the offset is zero.
        WallClock::SetUtcTicksForTests(*DisplayTimer::ParseLocalTime(localTime));
    }
};
} // namespace

TEST_F(DisplayTimerTest, CountsToTheNextHourOrMidnightOrAManualTarget)
{
    // A manual target already passed, 11:00 seen from 12:00, shows the plain distance 01:00:00
    // unless negative time is allowed, which adds the minus sign. An empty target shows zero.
    const struct
    {
        const char* now;
        DisplayTimer::Type type;
        const char* manual;
        bool allowNegative;
        const char* shown;
    } rows[] = {
        {"2026-12-27 10:59:30", DisplayTimer::Type::NextHour, "", false, "00:00:30"},
        {"2026-12-27 23:00:00", DisplayTimer::Type::Tomorrow, "", false, "01:00:00"},
        {"2026-12-31 00:00:01", DisplayTimer::Type::Tomorrow, "", false, "23:59:59"},
        {"2026-12-27 10:00:00", DisplayTimer::Type::Manual, "2026-12-27 12:30:05", false, "02:30:05"},
        {"2026-12-27 12:00:00", DisplayTimer::Type::Manual, "2026-12-27 11:00:00", false, "01:00:00"},
        {"2026-12-27 12:00:00", DisplayTimer::Type::Manual, "2026-12-27 11:00:00", true, "-01:00:00"},
        {"2026-12-27 12:00:00", DisplayTimer::Type::Manual, "", false, "00:00:00"},
    };
    for (const auto& r : rows)
    {
        At(r.now);
        timer->type = r.type;
        timer->manualTargetTime = r.manual;
        timer->allowNegativeTime = r.allowNegative;
        timer->Refresh();
        EXPECT_EQ(text->GetText(), r.shown)
            << r.now << " type " << static_cast<int>(r.type) << " " << r.manual;
    }
}

TEST_F(DisplayTimerTest, RefreshesEveryRealSecondWhileEnabled)
{
    At("2026-12-27 10:00:00");
    timer->SetTargetTime(*DisplayTimer::ParseLocalTime("2026-12-27 10:00:10"));
    EXPECT_EQ(text->GetText(), "00:00:10");
    // The target is set and checked on the frozen clock first, so the start value is exact. From
    // here frames move the clock, and three of the ten seconds pass.
    WallClock::FollowVirtualClockForTests(true);
    timer->GetSceneObject()->SetActive(true);
    world.Step();
    world.StepSeconds(3.0);
    world.Step();
    EXPECT_EQ(text->GetText(), "00:00:07");
}

TEST_F(DisplayTimerTest, DurationFormatsAndBadOnes)
{
    // 3725 seconds are 1 h, 2 min and 5 s; 90000 are one day and one hour, hence "1.01". Refused
    // are a run of three h, a bare colon, a trailing backslash and an unclosed quote.
    const struct
    {
        const char* format;
        int64_t seconds;
        const char* text; // nullptr: refused
    } rows[] = {
        {"hh\\:mm\\:ss", 3725, "01:02:05"},
        {"h\\:m\\:s", 3725, "1:2:5"},
        {"d\\.hh", 90000, "1.01"},
        {"'left 'mm", 125, "left 02"},
        {"hh\\:mm\\:ss", -5, "-00:00:05"},
        {"hhh", 1, nullptr},
        {"hh:mm", 1, nullptr},
        {"mm\\", 1, nullptr},
        {"'open", 1, nullptr},
    };
    for (const auto& r : rows)
    {
        // Filled beforehand to show that a refused format leaves the output string as it was.
        std::string out = "untouched";
        const bool ok = DisplayTimer::FormatSpan(r.seconds * Second, r.format, out);
        EXPECT_EQ(ok, r.text != nullptr) << r.format;
        EXPECT_EQ(out, r.text ? r.text : "untouched") << r.format;
    }
    // A format it cannot read shows the default after an error line.
    At("2026-12-27 10:59:30");
    timer->type = DisplayTimer::Type::NextHour;
    timer->format = "hh:mm";
    timer->Refresh();
    EXPECT_EQ(text->GetText(), "00:00:30");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "cannot read the format"));
    EXPECT_FALSE(DisplayTimer::ParseLocalTime("2026-13-01 00:00:00"));
    EXPECT_FALSE(DisplayTimer::ParseLocalTime("tomorrow"));
}
