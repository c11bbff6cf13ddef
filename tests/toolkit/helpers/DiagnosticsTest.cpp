/*
 * Checks debugging helpers that depend on time or the network: a button that fires after a quick
 * series of taps, the debug flags, and an HTTP ping. Tap timing is first tested with hand-fed
 * moments and then through the component in a stepped test world. The ping runs against a local
 * server on its own thread, while the test keeps stepping the world until the callback reports an
 * outcome.
 */
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "toolkit/helpers/BackdoorButton.h"
#include "toolkit/helpers/DebugUtils.h"
#include "toolkit/helpers/DummyBehaviour.h"
#include "toolkit/helpers/NetworkUtils.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

using namespace TamselExtra;

namespace
{
// Taps at given moments of scaled time; returns how many times the series completed.
int TapAt(BackdoorButton& b, std::initializer_list<float> moments)
{
    // The counter and the last tap time live in the button and carry over between calls, so
    // callers reset it before each independent series.
    int fired = 0;
    for (float now : moments)
        fired +=
            BackdoorButton::CountTap(b.clickCounter, b.lastClick, b.clicksNeeded, b.maxClickInterval, now);
    return fired;
}
} // namespace

TEST(BackdoorButtonTest, SeriesTiming)
{
    BackdoorButton b;
    struct Row
    {
        std::initializer_list<float> taps;
        int fired;
        int counterAfter;
    };
    // In the second row the first three taps count to 3, the late one starts again at 1, and the
    // tap at 1.0 makes it 2.
    const Row rows[] = {
        {{0.f, 0.25f, 0.5f, 0.75f, 1.f}, 1, 0}, // five taps within 0.3 s of each other
        {{0.f, 0.25f, 0.5f, 0.81f, 1.f}, 0, 2}, // a pause of 0.31 s restarts the series at the fourth tap
        {{0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 1, 1}, // the sixth tap begins a new series
    };
    for (const Row& r : rows)
    {
        // One button serves all rows. Without the reset, the second row's leftover count of 2
        // would leak into the third.
        b.ResetClick();
        EXPECT_EQ(TapAt(b, r.taps), r.fired);
        EXPECT_EQ(b.clickCounter, r.counterAfter);
    }
    b.ResetClick();
    EXPECT_EQ(b.lastClick, -1.f);
}

TEST(BackdoorButtonTest, ComponentTypesAndDisabledTaps)
{
    engine::testing::World world(10);
    world.MakeScene();
    auto* b = engine::SceneObject::Create("door")->AddComponent<BackdoorButton>();
    int raised = 0;
    b->onClicksReached.AddListener([&] { ++raised; });
    b->clicksNeeded = 2;
    engine::PointerEventData data;
    // Taps on a disabled button are dropped rather than saved up, so the counter is still 0 when
    // it is enabled below.
    b->backdoorEnabled = false;
    b->OnPointerClick(data);
    b->OnPointerClick(data);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(b->clickCounter, 0);

    b->backdoorEnabled = true;
    // This key is a probe: whether it still exists shows if a completed series cleared the
    // preferences.
    engine::Preferences::SetInt("kept", 1);
    b->type = BackdoorButton::Type::ToggleDebug;
    // No step lies between these taps, so both happen at the same world time and still count as
    // two.
    b->OnPointerClick(data);
    b->OnPointerClick(data);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(engine::Preferences::HasKey("kept")) << "ToggleDebug raises the event only";

    b->type = BackdoorButton::Type::ClearPrefs;
    // The previous series ended with the counter back at zero, so two fresh taps are needed again.
    b->OnPointerClick(data);
    world.Step(); // 0.1 s later
    b->OnPointerClick(data);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(engine::Preferences::HasKey("kept"));
    // The exact list also proves that the ToggleDebug series wrote no info line.
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Info), (std::vector<std::string>{"Backdoor clear prefs"}));

    EXPECT_FALSE(DebugUtils::IsGod());
    // Asking for god mode has no effect here: IsGod stays false and the toggle also reports false,
    // while debug mode is on.
    DebugUtils::SetIsGod(true);
    EXPECT_FALSE(DebugUtils::IsGod());
    EXPECT_TRUE(DebugUtils::IsDebug());
    EXPECT_FALSE(DebugUtils::ToggleGodMode());
}

namespace
{
struct PingServer
{
    httplib::Server server;
    int port = 0;
    std::thread thread;
    PingServer()
    {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.status = 200; });
        server.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.status = 204; });
        // The delay outlasts the one-second wait of the slow ping, yet ends soon enough for the
        // server to shut down without a long stall.
        server.Get("/hang",
                   [](const httplib::Request&, httplib::Response& r)
                   {
                       std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                       r.status = 200;
                   });
        // Binding happens before the thread starts, so the port is already known when Url is
        // called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() only reaches a running loop, so wait for it.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PingServer()
    {
        // The loop has to be stopped before the join, or the join would wait forever. Destroying a
        // thread that is still joinable would end the process.
        server.stop();
        thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

// An empty result means the callback never came, which differs from both true and false in the
// comparisons. The world is stepped so the ping can progress, and the short sleeps give the server
// real time. The limit of 3000 rounds, at least six seconds, keeps a lost callback from hanging
// the test.
std::optional<bool> PingAndWait(engine::testing::World& world, const std::string& url, float timeout,
                                const std::string& name)
{
    std::optional<bool> outcome;
    NetworkUtils::Ping(url, timeout, name, [&](bool ok) { outcome = ok; });
    for (int i = 0; i < 3000 && !outcome; ++i)
    {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return outcome;
}
} // namespace

TEST(NetworkUtilsTest, PingOutcomesAndLogLines)
{
    engine::testing::World world;
    world.MakeScene();
    PingServer server;
    EXPECT_EQ(PingAndWait(world, server.Url("/ok"), 2.f, "home"), true);
    EXPECT_EQ(PingAndWait(world, server.Url("/empty"), 2.9f, "empty"), false) << "only 200 succeeds";
    EXPECT_EQ(PingAndWait(world, server.Url("/hang"), 0.5f, "slow"), false)
        << "a sub-second time-out still waits one whole second, then fails";
    // The lines print the time-out as requested, so the slow ping says 0.50 although it waited a
    // full second.
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"<color=#FFEB04>Ping: </color>Ping home succeeded",
                                        "<color=#FFEB04>Ping: </color>Ping empty failed after 2.90",
                                        "<color=#FFEB04>Ping: </color>Ping slow failed after 0.50"}));
    // This one is an ASSERT because the lines below dereference the host, which outlives the
    // individual pings in the persistent scene.
    ASSERT_NE(NetworkUtils::Host(), nullptr);
    EXPECT_EQ(NetworkUtils::Host()->GetSceneObject()->GetScene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(NetworkUtils::Host()->GetSceneObject()->Name(), "Pinger");
    EXPECT_EQ(NetworkUtils::Host()->label, "pinger");
}
