/*
 * Checks how ParseCommandLine turns argument lists into RunOptions. One test reads accepted lists
 * back field by field; the other feeds it refused lists and looks at the error text.
 */
#include "engine/app/Runner.h"

#include <gtest/gtest.h>

using engine::ParseCommandLine;
using engine::RunOptions;

TEST(CommandLine, OptionsAndTheirValues)
{
    RunOptions o;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--screenshot-dir", "shots", "--screenshot-every", "30",
                                  "--frames", "120", "--data-dir", "/tmp/d", "--size", "270x480",
                                  "--content-dir", "c", "--log-file", "l.txt", "--input-script", "taps.txt"},
                                 o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.inputScript, "taps.txt");
    EXPECT_EQ(o.display.screenshotDir, "shots");
    EXPECT_EQ(o.display.screenshotEvery, 30);
    EXPECT_EQ(o.display.width, 270);
    EXPECT_EQ(o.display.height, 480);
    // A switch that wasn't given stays off.
    EXPECT_FALSE(o.virtualClock);
    // A fresh object, so the headless flag set by the first parse can't carry over.
    RunOptions window;
    ASSERT_TRUE(ParseCommandLine({"--virtual-clock"}, window, error)) << error;
    EXPECT_TRUE(window.virtualClock);
    EXPECT_FALSE(window.headless);
}

// An empty value counts as a missing one, and a negative count fails with the same message as a
// word does.
TEST(CommandLine, BadInputIsRefusedWithAMessage)
{
    // The message is a fragment to be found anywhere in the error, so the wording around it may
    // change without breaking a row.
    struct Row
    {
        std::vector<std::string> args;
        const char* message;
    } rows[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--fly"}, "Unknown option \"--fly\""},
        {{"--size", "big"}, "--size wants WxH"},
        {{"--screenshot-every"}, "--screenshot-every needs a value"},
    };
    for (const auto& r : rows)
    {
        RunOptions o;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(r.args, o, error));
        EXPECT_NE(error.find(r.message), std::string::npos) << error;
    }
}
