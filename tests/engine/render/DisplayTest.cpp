/*
 * Checks the display layer from option parsing to finished frames: headless output written as PNG
 * files, the input event queue and, where the machine offers one, a real window. Display::Create
 * takes the parsed options, and a frame reaches the display when Graphics::Screen() is handed to
 * Present. Graphics and DisplayEvents are reached through static calls, so what one test leaves in
 * them would be seen by the next unless the fixture clears it.
 */
#include "engine/platform/Display.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;

namespace
{
struct DisplayTest : ::testing::Test
{
    engine::testing::World world;
    // Runs before the world member is destroyed, so the reset still happens while the world
    // exists.
    void TearDown() override
    {
        Graphics::Reset();
        DisplayEvents::Clear();
    }
};
} // namespace

TEST_F(DisplayTest, OptionsParseSizesAndScreenshotSettings)
{
    const struct
    {
        std::vector<std::string> args;
        // Consumed and error are separate answers: "--size 320" is recognised but malformed, while
        // "--frames" is left for another parser without any error.
        bool consumed;
        bool error;
    } rows[] = {
        {{"--size", "320x480"}, true, false},
        {{"--size", "320"}, true, true},
        {{"--size", "0x5"}, true, true},
        {{"--screenshot-every", "30"}, true, false},
        {{"--screenshot-every", "-1"}, true, true},
        {{"--screenshot-dir", "/tmp/x"}, true, false},
        {{"--frames", "3"}, false, false},
        {{"--size"}, true, true},
    };
    for (const auto& r : rows)
    {
        DisplayOptions o;
        std::string error;
        size_t i = 0;
        EXPECT_EQ(DisplayOptions::ParseArgument(r.args, i, o, error), r.consumed) << r.args[0];
        EXPECT_EQ(!error.empty(), r.error) << r.args[0] << " " << error;
    }
    DisplayOptions o;
    std::string error;
    size_t i = 0;
    DisplayOptions::ParseArgument({"--size", "320x480"}, i, o, error);
    // The index moves past both the name and its value, from 0 to 2, so a caller's loop can carry
    // on with the next argument.
    EXPECT_EQ(i, 2u);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 480);
}

TEST_F(DisplayTest, HeadlessDisplayWritesNumberedFrames)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "render-display-test";
    // Files left by an earlier run could satisfy or break the existence checks below.
    std::filesystem::remove_all(dir);
    DisplayOptions o;
    o.headless = true;
    o.width = 8;
    o.height = 4;
    o.screenshotDir = dir.string();
    o.screenshotEvery = 2;
    std::unique_ptr<Display> display = Display::Create(o);
    ASSERT_TRUE(display->IsHeadless());
    EXPECT_EQ(Graphics::Screen()->Width(), 8);
    Graphics::InstallRenderer(display.get());
    Graphics::Screen()->Clear(true, true, Color::Red());
    // Frames count from 1, so with an interval of 2 these four presents write frames 2 and 4 and
    // skip 1.
    for (int frame = 0; frame < 4; ++frame)
        display->Present(*Graphics::Screen());
    EXPECT_EQ(Display::ScreenshotName(30), "frame-000030.png");
    EXPECT_FALSE(std::filesystem::exists(dir / "frame-000001.png"));
    ASSERT_TRUE(std::filesystem::exists(dir / "frame-000004.png"));
    std::ifstream file(dir / "frame-000002.png", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    PngImage image;
    ASSERT_TRUE(PngCodec::Decode(bytes, image));
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 4);
    // The first byte is the red channel of a screen cleared to red.
    EXPECT_EQ(image.pixels[0], 255);
    std::filesystem::remove_all(dir);
}

TEST_F(DisplayTest, EventsAreTakenInArrivalOrder)
{
    DisplayEvent down;
    down.type = DisplayEventType::PointerDown;
    down.position = {10, 20};
    DisplayEvent up = down;
    up.type = DisplayEventType::PointerUp;
    DisplayEvents::Push(down);
    DisplayEvents::Push(up);
    const std::vector<DisplayEvent> events = DisplayEvents::Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, DisplayEventType::PointerDown);
    EXPECT_EQ(events[1].type, DisplayEventType::PointerUp);
    // Take also empties the queue.
    EXPECT_EQ(DisplayEvents::Count(), 0u);
}

TEST_F(DisplayTest, WindowOpensWhenADisplayIsAvailable)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display";
    DisplayOptions o;
    o.width = 54;
    o.height = 96;
    std::unique_ptr<Display> display = Display::Create(o);
    // A set variable does not prove that a window can open; Create may still hand back a headless
    // display.
    if (display->IsHeadless())
        GTEST_SKIP() << "window could not open";
    display->PollEvents();
    display->Present(*Graphics::Screen());
    EXPECT_EQ(display->FramesPresented(), 1);
}
