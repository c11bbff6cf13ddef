/*
 * The tests drive DesktopAdSdk through whole ad lives: load, show, countdown, reward and close.
 * Time moves by stepping a test world, while the SDK reports through callbacks on a thread of its
 * own, which the fixture collects as strings under a mutex. A test therefore steps the world,
 * drains the SDK and compares the ordered list of events. Latencies, durations and hit rates come
 * from the DesktopServices asset, which tests change before the load or show that depends on them.
 */
#include "engine/store/DesktopAdSdk.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/store/DesktopServices.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace
{
/// The desktop SDK with the authored overlay and settings a test may change; records every event
/// with whether it came on the main thread.
class DesktopAdSdkTest : public ::testing::Test
{
  protected:
    // The order matters: types are registered and the content root is set before the asset is
    // loaded, and the settings are changed before the SDK exists. A hit rate of 1 makes every load
    // succeed unless a test lowers it. The handlers capture the fixture, so the SDK must not
    // outlive it.
    DesktopAdSdkTest()
    {
        RegisterEngineTypes();
        Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        UiSystem::Reset();
        Screen::SetSize(540, 960);
        UiSystem::Install();
        world.MakeScene("Test");
        // The loaded asset goes with the world, so changes stay in this test.
        services = Resources::Load<DesktopServices>("DesktopServices");
        services->m_adInterstitialHit = 1;
        services->m_adRewardedHit = 1;
        sdk = std::make_unique<DesktopAdSdk>();
        AdSdkEvents& e = sdk->Events();
        e.rewardedVideoAvailabilityChanged.Add([this](bool v) { Record(v ? "available" : "unavailable"); });
        e.rewardedVideoOpened.Add([this] { Record("opened"); });
        e.rewardedVideoStarted.Add([this] { Record("started"); });
        e.rewardedVideoEnded.Add([this] { Record("ended"); });
        e.rewardedVideoRewarded.Add(
            [this](const AdSdkPlacement& p)
            { Record("rewarded " + p.rewardName + " " + std::to_string(p.rewardAmount)); });
        e.rewardedVideoClosed.Add([this] { Record("closed"); });
        e.rewardedVideoShowFailed.Add([this](const AdSdkError& err)
                                      { Record("show failed " + std::to_string(err.code)); });
        e.interstitialReady.Add([this] { Record("inter ready"); });
        e.interstitialLoadFailed.Add([this](const AdSdkError& err)
                                     { Record("inter load failed " + std::to_string(err.code)); });
        e.interstitialShowSucceeded.Add([this] { Record("inter shown"); });
        e.interstitialClosed.Add([this] { Record("inter closed"); });
        e.interstitialShowFailed.Add([this](const AdSdkError& err)
                                     { Record("inter show failed " + std::to_string(err.code)); });
    }
    ~DesktopAdSdkTest() override
    {
        // The SDK goes first and explicitly. The mutex and the event list are declared after it,
        // so automatic destruction would remove them while the SDK and its handlers still existed.
        sdk.reset();
        UiSystem::Reset();
        Graphics::Reset();
    }

    // Runs on whichever thread raises the event, hence the lock. The flag is sticky: a single
    // event on the main thread sets it, and Clear does not reset it.
    void Record(const std::string& what)
    {
        std::lock_guard lock(mutex);
        events.push_back(what);
        if (std::this_thread::get_id() == mainThread)
            onMainThread = true;
    }
    std::vector<std::string> Events()
    {
        // Draining comes before locking because handlers still on their way need the same mutex in
        // Record; holding it while waiting for them could deadlock.
        sdk->Drain();
        std::lock_guard lock(mutex);
        return events;
    }
    void Clear()
    {
        // Pending events are drained first, or they would turn up after the clear and spoil the
        // next comparison.
        sdk->Drain();
        std::lock_guard lock(mutex);
        events.clear();
    }
    // Steps whole frames until the engine's clock has passed the target, so it may overshoot by
    // part of a frame. It relies on Step moving that clock; otherwise the loop would not end.
    void Advance(float seconds)
    {
        const float until = Time::RealtimeSinceStartup() + seconds;
        while (Time::RealtimeSinceStartup() < until)
            world.Step();
    }

    // Declared first, so the world is built before the constructor body needs a scene and is
    // destroyed after the other members.
    engine::testing::World world;
    DesktopServices* services = nullptr;
    std::unique_ptr<DesktopAdSdk> sdk;
    std::mutex mutex;
    std::vector<std::string> events;
    // Taken when the fixture is constructed, which happens on the thread that also runs the test
    // body.
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = false;
};

TEST_F(DesktopAdSdkTest, ARewardedVideoLoadsByItselfShowsItsOverlayAndClosesByItselfHeadless)
{
    sdk->Init("0a1b2c3d", {"rewardedvideo"});
    // The latency may fall anywhere up to the maximum, so waiting that long plus a margin covers
    // every case. No load is requested: Init alone starts it for rewarded videos.
    Advance(services->m_adRewardedLatencyMax + 0.1f);
    EXPECT_EQ(Events(), std::vector<std::string>{"available"});
    Clear();

    sdk->ShowRewardedVideo();
    world.Step();
    ASSERT_NE(sdk->Overlay(), nullptr);
    EXPECT_EQ(sdk->Overlay()->label->GetText(), "Rewarded video\nDefaultRewardedVideo");
    EXPECT_EQ(sdk->Overlay()->countdown->GetText(), "5");
    EXPECT_TRUE(sdk->Overlay()->skipButton->GetSceneObject()->ActiveSelf());
    Advance(2.f);
    EXPECT_EQ(sdk->Overlay()->countdown->GetText(), "3");
    // The overlay covers the screen: its card fills the middle. The picture is for a person to look at.
    Graphics::RenderFrame();
    const RenderTexture* screen = Graphics::Screen();
    ASSERT_NE(screen, nullptr);
    // At 540 by 960 this is texel (70, 400), left of the centre and slightly off the middle line.
    // The comparison is exact, so a change to the card's colour or extent can break it.
    EXPECT_EQ(screen->GetTexel(screen->Width() / 2 - 200, screen->Height() / 2 - 80),
              Color32(46, 74, 122, 255));
    testsupport::WriteScreenshot(*screen, "desktop-ad-overlay");
    // Together with the two seconds before, this makes 5.1, just past the five-second countdown.
    // Nobody clicks; the overlay closes itself.
    Advance(3.1f);
    EXPECT_FALSE(sdk->IsShowing());
    // Showing uses up the loaded video, so "unavailable" comes before "opened". The reward comes
    // after the end of the video and before the close.
    EXPECT_EQ(Events(), (std::vector<std::string>{"unavailable", "opened", "started", "ended",
                                                  "rewarded Virtual Item 1", "closed"}));
    Advance(services->m_adRewardedLatencyMax + 0.1f);
    EXPECT_EQ(Events().back(), "available") << "the next video loads after the close";
    EXPECT_FALSE(onMainThread) << "every event comes from the SDK's own thread";
}

TEST_F(DesktopAdSdkTest, SkipClosesWithoutRewardAndCloseWaitsForThePlayerInAWindow)
{
    // Switches off the automatic close, so a headless run behaves as if a player had to press the
    // button.
    services->m_adsCloseByThemselvesHeadless = false;
    sdk->Init("k", {"rewardedvideo"});
    Advance(services->m_adRewardedLatencyMax + 0.1f);
    Clear();
    sdk->ShowRewardedVideo();
    Advance(1.f);
    // Invokes the click handler directly, without pointer input. One second in, the video has not
    // finished, so neither "ended" nor "rewarded" may appear.
    sdk->Overlay()->skipButton->OnClick().Invoke();
    EXPECT_EQ(Events(), (std::vector<std::string>{"unavailable", "opened", "started", "closed"}));

    Advance(services->m_adRewardedLatencyMax + 0.1f);
    Clear();
    sdk->ShowRewardedVideo();
    Advance(services->m_adRewardedSeconds + 1.f);
    ASSERT_TRUE(sdk->IsShowing()) << "the reward is granted; the video waits for its close";
    EXPECT_EQ(sdk->Overlay()->countdown->GetText(), "Reward granted");
    EXPECT_FALSE(sdk->Overlay()->skipButton->GetSceneObject()->ActiveSelf());
    sdk->Overlay()->closeButton->OnClick().Invoke();
    // No frame is stepped after the click, so the close has to take effect within the handler.
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_EQ(Events(), (std::vector<std::string>{"unavailable", "opened", "started", "ended",
                                                  "rewarded Virtual Item 1", "closed"}));
}

TEST_F(DesktopAdSdkTest, InterstitialsLoadOnRequestWithTheirOddsAndCloseAtTheEndOfTheCountdown)
{
    // Before Init the request fails at once with 510, without waiting for any latency. A show with
    // nothing loaded likewise fails at once, with 509.
    sdk->LoadInterstitial();
    EXPECT_EQ(Events(), std::vector<std::string>{"inter load failed 510"}) << "unit not started";
    Clear();
    sdk->Init("k", {"interstitial"});
    sdk->ShowInterstitial();
    EXPECT_EQ(Events(), std::vector<std::string>{"inter show failed 509"});
    Clear();

    services->m_adInterstitialHit = 0;
    sdk->LoadInterstitial();
    Advance(services->m_adInterstitialLatencyMin - 0.1f);
    EXPECT_TRUE(Events().empty()) << "not before the least latency";
    // The two waits add up to the maximum latency plus 0.1: the minimum less 0.1, then the
    // difference plus 0.2. With a hit rate of 0 the load has to have failed by then.
    Advance(services->m_adInterstitialLatencyMax - services->m_adInterstitialLatencyMin + 0.2f);
    EXPECT_EQ(Events(), std::vector<std::string>{"inter load failed 509"});
    EXPECT_FALSE(sdk->IsInterstitialReady());
    Clear();

    services->m_adInterstitialHit = 1;
    sdk->LoadInterstitial();
    Advance(services->m_adInterstitialLatencyMax + 0.1f);
    EXPECT_TRUE(sdk->IsInterstitialReady());
    sdk->ShowInterstitial();
    // Readiness ends with the call to show, not with the close, so one load cannot be shown twice.
    EXPECT_FALSE(sdk->IsInterstitialReady());
    world.Step();
    EXPECT_EQ(sdk->Overlay()->label->GetText(), "Interstitial");
    EXPECT_FALSE(sdk->Overlay()->skipButton->GetSceneObject()->ActiveSelf());
    Advance(services->m_adInterstitialSeconds + 0.1f);
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_EQ(Events(), (std::vector<std::string>{"inter ready", "inter shown", "inter closed"}));
}

TEST_F(DesktopAdSdkTest, HalfTheLoadsFailWithEvenOdds)
{
    services->m_adInterstitialHit = 0.5f;
    // Without latency a single step settles each load, so 200 attempts need only 200 frames.
    services->m_adInterstitialLatencyMin = 0;
    services->m_adInterstitialLatencyMax = 0;
    sdk->Init("k", {"interstitial"});
    // A fixed seed makes the sequence of hits repeatable, so the test does not pass or fail by
    // chance.
    sdk->Seed(7);
    int hits = 0;
    for (int i = 0; i < 200; ++i)
    {
        sdk->LoadInterstitial();
        world.Step();
        hits += sdk->IsInterstitialReady() ? 1 : 0;
        if (sdk->IsInterstitialReady())
        {
            // A ready ad is shown and closed straight away, so the next round starts with nothing
            // ready and counts only its own load.
            sdk->ShowInterstitial();
            sdk->Close();
        }
    }
    // About 100 hits are expected with a standard deviation near 7, so the accepted 71 to 129
    // leaves roughly four deviations on either side.
    EXPECT_GT(hits, 70);
    EXPECT_LT(hits, 130);
}

} // namespace
