/*
 * Checks the text conversions, type tests and frame delays of Extensions together with the three
 * logging helpers. Vectors are written as parts joined by "|" and must read back bit for bit,
 * while malformed text gives zeros instead of an error. The delay tests use a Logify component
 * merely as the host that their routines are tied to. Logging tests capture the console and
 * compare the complete list of lines, so an extra line fails them too.
 */
#include "core/utils/Extensions.h"
#include "core/utils/Logger.h"
#include "core/utils/Logify.h"
#include "core/utils/TimerLogger.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct Vector3Case
{
    const char* text;
    engine::Vector3 expected;
};

class ToVector3Test : public ::testing::TestWithParam<Vector3Case>
{
};

TEST_P(ToVector3Test, ReadsParts)
{
    const engine::Vector3 v = Extensions::ToVector3(GetParam().text);
    EXPECT_EQ(v.x, GetParam().expected.x);
    EXPECT_EQ(v.y, GetParam().expected.y);
    EXPECT_EQ(v.z, GetParam().expected.z);
}

// Too few parts give a zero vector, even though "1|2" has readable ones. With enough parts, an
// unreadable or empty one becomes 0 by itself, so "1|x|3" reads as 1, 0, 3, and parts beyond the
// third are dropped.
INSTANTIATE_TEST_SUITE_P(Texts, ToVector3Test,
                         ::testing::Values(Vector3Case{"1|2", {0, 0, 0}}, Vector3Case{"1|x|3", {1, 0, 3}},
                                           Vector3Case{"1|2|3|4", {1, 2, 3}}, Vector3Case{"", {0, 0, 0}},
                                           Vector3Case{"1E-05|-0.5|2", {0.00001f, -0.5f, 2}},
                                           Vector3Case{"||", {0, 0, 0}}),
                         testsupport::RowName());

TEST(ExtensionsTest, OtherVectorSizesReadTheirOwnNumberOfParts)
{
    const engine::Vector2 v2 = Extensions::ToVector2("0.5|2|9");
    EXPECT_EQ(v2.x, 0.5f);
    EXPECT_EQ(v2.y, 2.0f);
    // Three parts are too few for a Vector4, so the result is zero throughout and not 1, 2, 3, 0.
    const engine::Vector4 v4 = Extensions::ToVector4("1|2|3");
    EXPECT_EQ(v4.x, 0.0f);
    EXPECT_EQ(v4.w, 0.0f);
    const engine::Vector4 full = Extensions::ToVector4("1|2|3|4");
    EXPECT_EQ(full.w, 4.0f);
}

TEST(ExtensionsTest, VectorTextsAndTheirRoundTrip)
{
    EXPECT_EQ(Extensions::ToSerializeString(engine::Vector3(1.0f, 0.5f, -2.0f)), "1|0.5|-2");
    EXPECT_EQ(Extensions::ToVector2("0.1|1E-05").y, 1e-5f);
    EXPECT_EQ(Extensions::ToSerializeString(engine::Vector4(1, 2, 3, 4)), "1|2|3|4");
    EXPECT_EQ(Extensions::ToSerializeString(engine::Vector2(1.0f / 3.0f, 0.1f)), "0.333333343|0.1")
        << "7 significant digits, 9 where 7 do not read back";

    // Covers values that need extra digits, ones near the largest and smallest normal float, and
    // negative zero.
    const std::vector<engine::Vector3> samples = {
        {0.1f, 1.0f / 3.0f, -123456.789f}, {1e-30f, 3.4e38f, 1.17549435e-38f}, {-0.0f, 7.0f, 2.5e-6f}};
    for (const engine::Vector3& v : samples)
    {
        const engine::Vector3 back = Extensions::ToVector3(Extensions::ToSerializeString(v));
        // Compares bytes because -0.0 equals 0.0 under ==, so a lost sign would otherwise go
        // unnoticed.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << Extensions::ToSerializeString(v);
    }
}

TEST(ExtensionsTest, NumericTypes)
{
    EXPECT_TRUE(Extensions::IsNumericType(typeid(int)));
    EXPECT_TRUE(Extensions::IsNumericType(typeid(unsigned char)));
    EXPECT_TRUE(Extensions::IsNumericType(typeid(double)));
    // In C++ bool and char are arithmetic types too, but here they do not count as numeric, while
    // unsigned char does.
    EXPECT_FALSE(Extensions::IsNumericType(typeid(bool)));
    EXPECT_FALSE(Extensions::IsNumericType(typeid(char)));
    EXPECT_FALSE(Extensions::IsNumericType(typeid(std::string)));
}

TEST(ExtensionsTest, WaitForFramesRunsAtOnceForZeroAndOnTheNthFrameOtherwise)
{
    engine::testing::World world;
    world.MakeScene();
    auto* host = engine::SceneObject::Create("Host")->AddComponent<Logify>();
    world.Step();
    std::vector<std::string> ran;
    // Zero frames means the callback runs inside the call, before any step.
    Extensions::WaitForFrames(host, 0, [&] { ran.push_back("zero"); });
    EXPECT_EQ(ran, std::vector<std::string>{"zero"});

    Extensions::WaitForFrames(host, 4, [&] { ran.push_back("four"); });
    // Three frames must add nothing; the callback belongs to the fourth, counted from the call.
    world.Step(3);
    EXPECT_EQ(ran.size(), 1u);
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "four"}));
}

TEST(ExtensionsTest, RoutinesStopWithTheirHost)
{
    engine::testing::World world;
    world.MakeScene();
    auto* host = engine::SceneObject::Create("Host")->AddComponent<Logify>();
    world.Step();
    int ran = 0;
    Extensions::Delay(
        host, 0.1f, [&] { ++ran; }, false);
    Extensions::WaitForNextFrame(host, [&] { ++ran; });
    // Switched off before a frame has passed, so neither routine has had its turn. The twenty
    // frames that follow last about 0.33 s, well past both due times.
    host->GetSceneObject()->SetActive(false);
    world.Step(20);
    EXPECT_EQ(ran, 0);
}

TEST(LoggerTest, OnlyLogEventWrites)
{
    // Captures console output without a world, as the Logger calls need no scene.
    engine::ConsoleCapture log;
    Logger::Log("a {0}", 1);
    Logger::Log(nullptr, "tag", "b {0}", 2.5);
    Logger::ColorLog("red", "tag", "c");
    Logger::Error("d");
    Logger::_Log("e");
    Logger::_Error("tag", "f");
    Logger::ThreadLog("g {0}", std::string("x"));
    // The calls above leave no line, with or without a tag or format arguments; this text arrives
    // unchanged, with no prefix.
    Logger::LogEvent("[event_amplitude] game_start_level ()");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[event_amplitude] game_start_level ()"});
}

TEST(LogifyTest, ClearAppendOutWritesTheAccumulatedMessageOnce)
{
    engine::testing::World world;
    world.MakeScene();
    auto* logify = engine::SceneObject::Create("Log")->AddComponent<Logify>();
    logify->Clear("a");
    logify->Append("b");
    // Out appends its own piece first and then writes the joined message, so Clear and Append
    // produce no lines of their own.
    logify->Out("c");
    EXPECT_EQ(logify->Message(), "a\nb\nc");
    // Writes its text as a separate line, without the message built up before.
    logify->Log("plain");
    EXPECT_EQ(world.Log().Texts(), (std::vector<std::string>{"a\nb\nc", "plain"}));
}

TEST(TimerLoggerTest, FirstLineShowsZeroSincePreviousAndSinceFirst)
{
    engine::testing::World world;
    world.Step(3);
    // The brackets hold the time since start-up, since the previous line and since the first line.
    // With no earlier line the last two are 0, and 2/60 s is shown as 0.033.
    TimerLogger::Log("go");
    // The first frame starts at 0, so the third starts 2/60 s after start-up.
    const std::string expected = "<color=green>[Timer] </color> [0.033, 0, 0] go";
    ASSERT_EQ(world.Log().Texts().size(), 1u);
    EXPECT_EQ(world.Log().Texts()[0], expected);
}

} // namespace
