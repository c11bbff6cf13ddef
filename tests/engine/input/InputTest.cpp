/*
 * Pushes display events, by hand or from a timed script, steps a test world and reads the input
 * state that each frame shows. Input is polled, so an expectation holds for the frame just stepped
 * and a press and its release need separate frames to be noticed. The script tests record what
 * they see with the frame number, which ties seconds, frame counts and waits to one timeline. The
 * event queue, the input state, the script player and the application flags are reached through
 * static calls, so the tests share them and reset what they depend on.
 */
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/testing/World.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace engine;

namespace
{

// Gives each test a fresh world and an emptied event queue. The queue is cleared before input is
// installed, so events left by an earlier test cannot reach the first step.
struct InputFixture : ::testing::Test
{
    engine::testing::World world;

    void SetUp() override
    {
        UiSystem::Reset();
        DisplayEvents::Clear();
        Input::Install();
    }
    void TearDown() override { UiSystem::Reset(); }

    // Only queues the event; nothing is visible through Input until the world steps. The default
    // id 0 stands for the mouse, while the multi-touch test passes other ids for fingers.
    static void Pointer(DisplayEventType type, float x, float y, int id = 0)
    {
        DisplayEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = {x, y};
        // Moves also count as pressed, so a move pushed here is a drag and not a hover.
        e.pressed = type != DisplayEventType::PointerUp;
        DisplayEvents::Push(e);
    }
    static void Key(DisplayEventType type, int key)
    {
        DisplayEvent e;
        e.type = type;
        e.key = key;
        DisplayEvents::Push(e);
    }
};

TEST_F(InputFixture, MouseIsPresentedAsTouchZeroInScreenPixelsWithYUp)
{
    Pointer(DisplayEventType::PointerDown, 100.f, 200.f);
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100.f, 200.f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::TouchSupported());

    // With no new event the touch stays, but its phase changes and the button-down edge is gone,
    // since edges last one frame.
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Pointer(DisplayEventType::PointerMove, 130.f, 260.f);
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous position, (130, 260) minus (100, 200), while the
    // press position keeps the starting point.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30.f, 60.f));
    EXPECT_EQ(Input::GetTouch(0).pressPosition, Vector2(100.f, 200.f));
    EXPECT_EQ(Input::MousePosition(), Vector3(130.f, 260.f, 0.f));

    Pointer(DisplayEventType::PointerUp, 130.f, 260.f);
    world.Step();
    // The touch is still listed in the frame of its release, so callers can see the Ended phase;
    // it disappears one step later.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    world.Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputFixture, PressAndReleaseInOneFrameAreSeenInTwoFrames)
{
    Pointer(DisplayEventType::PointerDown, 5.f, 5.f);
    // Both events are queued before the step. Delivering both at once would hide the tap from code
    // that polls, so the release is held back for the next frame.
    Pointer(DisplayEventType::PointerUp, 5.f, 5.f);
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    world.Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    // Keys follow the same rule as pointers: the press shows in one frame and the release in the
    // next, even when queued together.
    Key(DisplayEventType::KeyDown, DisplayKey::Escape);
    Key(DisplayEventType::KeyUp, DisplayKey::Escape);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    world.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputFixture, SecondFingerCountsOnlyWithMultiTouch)
{
    for (const bool multi : {true, false})
    {
        SCOPED_TRACE(multi);
        // Drops the touches and buttons of the previous round, so both settings start from the
        // same state.
        Input::Reset();
        Application::SetMultiTouchEnabled(multi);
        // Pointer ids 1 and 2 are reported as finger ids 0 and 1, so finger ids do not equal the
        // display's ids.
        Pointer(DisplayEventType::PointerDown, 10.f, 10.f, 1);
        Pointer(DisplayEventType::PointerDown, 50.f, 50.f, 2);
        world.Step();
        EXPECT_TRUE(Input::TouchSupported());
        ASSERT_EQ(Input::TouchCount(), multi ? 2 : 1);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
        if (multi)
        {
            EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
        }
        // The first finger drives the primary button, as on a phone.
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        Pointer(DisplayEventType::PointerUp, 10.f, 10.f, 1);
        Pointer(DisplayEventType::PointerUp, 50.f, 50.f, 2);
        // One step delivers the releases and the second lets the ended touches leave the list
        // before the next round.
        world.Step(2);
    }
}

TEST_F(InputFixture, ScriptReplaysTimedEventsHeadless)
{
    // The file is written in an inner scope because the stream must be closed, and thereby
    // flushed, before the script is loaded.
    const std::string path = ::testing::TempDir() + "input-script-test.txt";
    {
        std::ofstream out(path);
        out << "# a tap and a back press\n"
               "0.10 down 270 480\n"
               "8f move 300 470\n"
               "0.20 up 300 470\n"
               "0.30 key Escape\n"
               "0.40 wiggle 1 2\n";
    }
    // Loading succeeds although one line is bad: that line is logged and skipped, and the others
    // play. The comment counts as a line, which makes the bad one number 6.
    ASSERT_TRUE(InputScript::Load(path));
    EXPECT_TRUE(world.Log().Contains("input-script-test.txt:6: unknown action 'wiggle'"));

    std::vector<std::string> seen;
    for (int frame = 0; frame < 30; ++frame)
    {
        world.Step();
        if (Input::GetMouseButtonDown(0))
            seen.push_back(ToText(frame) + " down " + ToText(Input::MousePosition().x));
        // Only the frame of the move is recorded, with 300 - 270 = 30; in the frames between, the
        // touch is stationary. The release is at the same position, so it adds no move.
        if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved)
            seen.push_back(ToText(frame) + " move " + ToText(Input::GetTouch(0).deltaPosition.x));
        if (Input::GetMouseButtonUp(0))
            seen.push_back(ToText(frame) + " up");
        if (Input::GetKeyDown(KeyCode::Escape))
            seen.push_back(ToText(frame) + " back");
    }
    // 60 frames per second: 0.10 s is frame 6, frame number 8 is the ninth frame run.
    const std::vector<std::string> expected = {"6 down 270", "8 move 30", "12 up", "18 back"};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(InputScript::IsPlaying());
}

TEST_F(InputFixture, MissingScriptIsAnErrorAndPlaysNothing)
{
    EXPECT_FALSE(InputScript::Load("/no/such/script.txt"));
    EXPECT_TRUE(world.Log().Contains("Input script '/no/such/script.txt' cannot be read"));
    EXPECT_FALSE(InputScript::IsPlaying());
}

} // namespace

TEST_F(InputFixture, ScriptLinesOutOfRangeAreRefusedWithTheirLineNumber)
{
    // The rows cover fingers that are too large, fractional or negative, coordinates and times
    // that are not finite or out of range, and wait limits that are zero or fractional. The wait
    // errors are matched only up to the start of the allowed range.
    struct Row
    {
        const char* line;
        const char* error;
    } rows[] = {
        {"0.5 down 10 10 1e10", "expected 'down <x> <y> [finger]'"},
        {"0.5 down 10 10 1.5", "expected 'down <x> <y> [finger]'"},
        {"0.5 down 10 10 -1", "expected 'down <x> <y> [finger]'"},
        {"0.5 move 1e300 10", "expected 'move <x> <y> [finger]'"},
        {"0.5 up 10 nan", "expected 'up <x> <y> [finger]'"},
        {"nan down 10 10", "bad time 'nan'"},
        {"inf key a", "bad time 'inf'"},
        {"1e400 key a", "bad time '1e400'"},
        {"-0.5 key a", "bad time '-0.5'"},
        {"1e12f key a", "bad time '1e12f'"},
        {"0.5 wait", "expected 'wait [<limit>f] <scene object name or path>'"},
        {"0.5 waitgone", "expected 'waitgone [<limit>f] <scene object name or path>'"},
        {"0.5 wait 0f Door", "bad frame limit '0f' (1 to"},
        {"0.5 wait 2.5f Door", "bad frame limit '2.5f' (1 to"},
        {"0.5 quit now", "expected '<time> quit'"},
    };
    std::string text = "0.1 key a\n";
    for (const Row& row : rows)
        text += std::string(row.line) + "\n";
    // Returns true even though all but one of the lines are refused.
    ASSERT_TRUE(InputScript::LoadFromText(text, "bounds.txt"));
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "bounds.txt:" + ToText(static_cast<int>(i + 2)) +
                                                              ": " + rows[i].error))
            << rows[i].line;
    // Only the good line plays: one key press and its release.
    EXPECT_EQ(InputScript::PendingCount(), 2);
}

TEST_F(InputFixture, ScriptFilesThatAreNoScriptAreRefusedWithoutReading)
{
    const std::string folder = ::testing::TempDir() + "input-script-files/";
    // Leftovers of an aborted run must go first, because mkfifo fails when the path already
    // exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder + "fifo").c_str(), 0600), 0);
    {
        std::ofstream big(folder + "big.txt");
        const std::string line = "0.1 key a\n";
        // Lines of 10 bytes are written until the total passes 1048576, which gives 1048580 bytes,
        // four over the limit.
        for (size_t written = 0; written <= (size_t(1) << 20); written += line.size())
            big << line;
    }
    struct Row
    {
        std::string path;
        const char* reason;
    } rows[] = {
        {"/dev/zero", "not a regular file"},
        {folder + "fifo", "not a regular file"}, // would block for ever if opened for reading
        {folder, "not a regular file"},
        {folder + "big.txt", "larger than 1048576 bytes"},
        {folder + "missing.txt", "No such file"},
    };
    for (const Row& row : rows)
    {
        // Each refusal must name the path and the reason, so the paths are tried one by one
        // against their own message.
        EXPECT_FALSE(InputScript::Load(row.path)) << row.path;
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error,
                                         "Input script '" + row.path + "' cannot be read: " + row.reason))
            << row.path;
        EXPECT_FALSE(InputScript::IsPlaying());
    }
    std::filesystem::remove_all(folder);
}

TEST_F(InputFixture, ScriptEventsOfBothClocksDeliverInDueOrderThenFileOrder)
{
    // Unsorted lines, frame and time events due in the same frame, ties kept in file order.
    ASSERT_TRUE(InputScript::LoadFromText("0.05 keydown c\n"
                                          "2f keydown a\n"
                                          "0.05 keyup c\n"
                                          "0.0 keydown b\n"
                                          "3f keyup a\n"
                                          "0.0 keyup b\n",
                                          "order.txt"));
    std::vector<std::string> seen;
    for (int frame = 0; frame < 6; ++frame)
    {
        world.Step();
        // Keys are polled in the order a, b, c, so entries of the same frame are listed in that
        // order and not in the order of delivery. In frame 4 the script releases c before a, yet a
        // is recorded first.
        for (const char key : {'a', 'b', 'c'})
        {
            if (Input::GetKeyDown(static_cast<KeyCode>(key)))
                seen.push_back(ToText(frame) + " down " + std::string(1, key));
            if (Input::GetKeyUp(static_cast<KeyCode>(key)))
                seen.push_back(ToText(frame) + " up " + std::string(1, key));
        }
    }
    // 0.05 s at 60 frames per second is frame 3; a release due with a press of the same frame waits for
    // the next one, and what follows it in the file waits with it.
    const std::vector<std::string> expected = {"0 down b", "1 up b", "2 down a",
                                               "3 down c", "4 up a", "4 up c"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(InputScript::PendingCount(), 0);
}

TEST_F(InputFixture, WaitLinesHoldTheScriptUntilTheirObjectComesOrGoesAndCountLaterTimesFromThere)
{
    SceneObject* hall = SceneObject::Create("Hall");
    SceneObject* door = SceneObject::Create("Door");
    // The parent makes the path "Hall/Door" resolvable; the hall stays active, so the door's own
    // flag decides whether the wait is met.
    door->GetTransform()->SetParent(hall->GetTransform());
    door->SetActive(false);
    // A wait by path, a press 2 frames and a release 0.05 s after it; a wait for the door to close; a
    // wait that gives up; a line of the last segment listed before its neighbour.
    ASSERT_TRUE(InputScript::LoadFromText("1f keydown x\n"
                                          "1f wait Hall/Door\n"
                                          "2f keydown a\n"
                                          "0.05 keyup a\n"
                                          "0f waitgone Door\n"
                                          "1f key b\n"
                                          "0f wait 3f Attic\n"
                                          "1f keyup x\n"
                                          "0f keydown c\n"
                                          "3f quit\n",
                                          "waits.txt"));
    std::vector<std::string> seen;
    // Stops early once the script asks to quit; 30 frames are only an upper bound that keeps a
    // stuck script from looping for ever.
    for (int frame = 0; frame < 30 && !Application::QuitRequested(); ++frame)
    {
        // Changes are made before the step, so the script can notice them in the same frame. The
        // first wait ends in frame 5, which puts a down at 5 + 2 = 7 and up at 5 + 3 = 8, as 0.05
        // s is three frames.
        if (frame == 5)
            door->SetActive(true);
        // The second wait ends in frame 12, so b goes down in 13. The search for the attic starts
        // in that frame and gives up in 16, where c goes down; x, held since frame 1, is released
        // in 17.
        if (frame == 12)
            door->SetActive(false);
        world.Step();
        for (const char key : {'a', 'b', 'c', 'x'})
        {
            if (Input::GetKeyDown(static_cast<KeyCode>(key)))
                seen.push_back(ToText(frame) + " down " + std::string(1, key));
            if (Input::GetKeyUp(static_cast<KeyCode>(key)))
                seen.push_back(ToText(frame) + " up " + std::string(1, key));
        }
        // The wait began in frame 1 and the door opens in frame 5, so this frame lies inside the
        // wait. A waiting script still counts as playing.
        if (frame == 3)
        {
            EXPECT_TRUE(InputScript::IsWaiting()) << "the door is closed";
            EXPECT_TRUE(InputScript::IsPlaying());
        }
    }
    // The door opens before frame 5 runs, which is frame 0 of the lines after the wait; it closes
    // before frame 12; the attic never comes, so its lines start 3 frames after they began to look.
    const std::vector<std::string> expected = {"1 down x", "7 down a",  "8 up a", "13 down b",
                                               "14 up b",  "16 down c", "17 up x"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error,
                                     "Input script waits.txt:7: 'Attic' is not active after 3 frames"));
    // The door appears four frames after its wait began, so that wait ends normally and must log
    // no error.
    EXPECT_FALSE(world.Log().Contains(LogLevel::Error, "'Hall/Door'"));
    // The last line ends the run three frames after the attic gave up.
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(world.Log().Contains("Input script waits.txt:10: quit"));
    Application::ResetForTests(); // the quit request is the application's, not this test's
    EXPECT_FALSE(InputScript::IsPlaying());
    EXPECT_FALSE(InputScript::IsWaiting());
    EXPECT_EQ(InputScript::PendingCount(), 0);
}
