/*
 * Drives the simulated ad clients, the mock windows on a debug canvas, a picture download and the
 * native message handlers inside a test world whose clock moves only when a test steps it. The
 * common pattern is to start an operation, step past its latency in game time, step a few more
 * frames so queued events are delivered, and then check callbacks and log lines. The fixture
 * supplies the executors and restores the process-wide settings and statics that the tests change.
 * Tests that need the facade put their client behind it with Install; the others call a client or
 * window directly.
 */
#include "core/locator/SceneServicesTestSupport.h"
#include "core/startup/Bootstrap.h"
#include "core/threading/Executor.h"
#include "core/threading/MainThreadExecutor.h"
#include "engine/content/Messages.h"
#include "engine/content/Templates.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "services/ads/DummyMediation.h"
#include "services/ads/KXEventHandler.h"
#include "services/ads/Mediation.h"
#include "services/ads/editor/EditorInterstitialAd.h"
#include "services/ads/editor/EditorMediation.h"
#include "services/ads/editor/EditorMediationSettings.h"
#include "services/ads/editor/Flickr.h"
#include "services/ads/editor/MockCanvas.h"
#include "services/consent/GdprController.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

/// The facade over a client of the test's choice, with the two executors the clients wait on.
class SimulatedNetworksTest : public scenetest::SceneServicesTest
{
  protected:
    // The consent state and the main-thread queue are reset before the executors are created, so
    // the new components do not start with leftovers of an earlier test. The host is kept across
    // loads because the clients still wait on it if a test changes the scene.
    SimulatedNetworksTest()
    {
        game::RegisterGameTypes();
        world.MakeScene("Test");
        GDPR::GdprController::ResetForTests();
        MainThreadExecutor::ClearForTests();
        engine::SceneObject* host = engine::SceneObject::Create("Executors");
        host->AddComponent<MainThreadExecutor>();
        host->AddComponent<Executor>();
        engine::SceneObject::KeepAcrossLoads(host);
        EditorMediationSettings& s = EditorMediationSettings::Instance();
        // The order is hit, shortest and longest latency, first for interstitials and then for
        // rewarded videos. The destructor reads the values back by index, so both places must
        // change together.
        saved = {s.interstitialHit, s.interstitialLatencyMin, s.interstitialLatencyMax,
                 s.rewardedHit,     s.rewardedLatencyMin,     s.rewardedLatencyMax};
        Flickr::ResetForTests();
    }
    // The settings are one shared instance, so odds or latencies changed by a test would otherwise
    // carry over into the next one.
    ~SimulatedNetworksTest() override
    {
        EditorMediationSettings& s = EditorMediationSettings::Instance();
        s.interstitialHit = saved[0], s.interstitialLatencyMin = saved[1],
        s.interstitialLatencyMax = saved[2];
        s.rewardedHit = saved[3], s.rewardedLatencyMin = saved[4], s.rewardedLatencyMax = saved[5];
        Mediation::ResetForTests();
        MainThreadExecutor::ClearForTests();
        GDPR::GdprController::ResetForTests();
        Flickr::ResetForTests();
    }

    // Puts a client of type T behind the facade and returns it for direct use. The reference
    // points at the facade's own client, so it must not be used after the next
    // Mediation::ResetForTests.
    template <typename T> T& Install(uint32_t seed = 1)
    {
        // The facade builds its client through this factory, which is what makes the static_cast
        // below valid: the client it returns was created as a T.
        Mediation::ResetForTests([] { return std::make_unique<T>(); });
        Mediation::Initialize();
        T& client = *static_cast<T*>(Mediation::Client());
        // The check happens at compile time, so a T without a RandomSource still compiles. Seeding
        // comes after Initialize and therefore fixes only the draws made from here on.
        if constexpr (std::is_same_v<T, EditorMediation>)
            client.RandomSource().InitState(seed);
        return client;
    }

    // Six values in the order written by the constructor, zero until then.
    std::array<float, 6> saved{};
};

TEST_F(SimulatedNetworksTest, LoadsHitWithTheSettingsOddsAfterALatencyOfGameTime)
{
    EditorMediationSettings& s = EditorMediationSettings::Instance();
    s.interstitialHit = 0.5f;
    s.interstitialLatencyMin = 1.f;
    s.interstitialLatencyMax = 3.f;
    EditorMediation client;
    // A fixed seed repeats the same draws on each run, so the split between hits and failures
    // cannot vary by chance.
    client.RandomSource().InitState(7);
    int loaded = 0;
    int failed = 0;
    std::string units;
    client.OnInterstitialLoadedEvent().Add(
        [&](const std::string& unit)
        {
            ++loaded;
            units += unit;
        });
    client.OnInterstitialLoadFailedEvent().Add(
        [&](const std::string& unit, const std::string& error)
        {
            ++failed;
            units += unit + error;
        });
    constexpr int loads = 200;
    for (int i = 0; i < loads; ++i)
        client.LoadInterstitial();
    world.StepSeconds(0.9f);
    EXPECT_EQ(loaded + failed, 0) << "nothing before the shortest latency";
    world.StepSeconds(2.3f);
    world.Step(loads + 2); // the raisers hand over one event per frame
    EXPECT_EQ(loaded + failed, loads);
    // 200 * 35 / 100 is 70, so loads and failures must each exceed 70, where odds of 0.5 give
    // about 100. The wide margin checks the odds without tying the test to one exact sequence.
    EXPECT_GT(loaded, loads * 35 / 100);
    EXPECT_GT(failed, loads * 35 / 100);
    // Both handlers append to the same string, so a single non-empty unit or error among the 200
    // events would show up here.
    EXPECT_EQ(units, "") << "the empty ad unit and the empty error";
    EXPECT_TRUE(world.Log().Contains("EditorMediation.LoadInterstitial: Hit in "));
    EXPECT_TRUE(world.Log().Contains("EditorMediation.LoadInterstitial: Failed in "));

    // The latency waits on game time: nothing arrives while the game stands still.
    s.rewardedHit = 1.f;
    client.LoadRewarded();
    // With the scale at zero, the 6 stepped seconds add no game time. The same load then completes
    // within 5.1 seconds at normal scale, and the odds of 1 rule out a failed draw as the reason
    // for the wait.
    engine::Time::SetTimeScale(0.f);
    world.StepSeconds(6.f);
    EXPECT_FALSE(client.IsRewardedAvailable());
    engine::Time::SetTimeScale(1.f);
    world.StepSeconds(5.1f);
    EXPECT_TRUE(client.IsRewardedAvailable());
}

// Follows one rewarded video from load to dismissal. Listeners on the client record the order of
// its events, while the paid counter shows what the facade passes on to the caller.
TEST_F(SimulatedNetworksTest, ASimulatedVideoRewardsBeforeItsDismissalAndTheFacadePaysOnce)
{
    EditorMediation& client = Install<EditorMediation>();
    // The client needs a moment of game time after Initialize before it can answer the consent
    // question; 1.1 seconds are enough for it to report true.
    world.StepSeconds(1.1f);
    EXPECT_EQ(client.IsGdprApplicable(), std::optional<bool>(true));
    std::vector<std::string> order;
    client.OnRewardedAdReceivedRewardEvent().Add([&](const std::string&, const Mediation::Reward& r)
                                                 { order.push_back("reward " + r.ToString()); });
    client.OnRewardedAdDismissedEvent().Add([&](const std::string&) { order.push_back("dismissed"); });

    // A debug canvas with the mock windows, registered as the build that wants the network would.
    engine::SceneObject* canvas = engine::Templates::Instantiate("Templates/Ads/MockCanvas");
    ASSERT_NE(canvas, nullptr);
    MockCanvas::SetInstance(canvas->GetComponent<MockCanvas>());
    EXPECT_EQ(canvas->GetComponentsInChildren<EditorIncentivizedAd>(true).size(), 1u);

    // Asks for a fresh video and waits 1.2 seconds for it, because the show call below needs one
    // that is already available.
    client.ForceNewRewarded();
    world.StepSeconds(1.2f);
    ASSERT_TRUE(Mediation::IsRewardedAvailable());
    int paid = 0;
    Mediation::ShowRewardedVideoWithAnalytics(
        Mediation::VideoHandler::Type::gift, [&] { ++paid; }, nullptr);
    EditorIncentivizedAd* window = canvas->GetComponentsInChildren<EditorIncentivizedAd>(true).front();
    EXPECT_TRUE(window->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(window->interrupt->ActiveSelf());
    // While the video runs, the interrupt object is active. After 5.3 seconds it is gone, and the
    // click on finish counts as a completed view.
    world.StepSeconds(5.3f);
    EXPECT_FALSE(window->interrupt->ActiveSelf()) << "watched to the end: only finishing is left";
    window->OnClickFinish();
    // The events are not all delivered inside the click, so a few frames pass before the order and
    // the payment are compared.
    world.Step(4);
    EXPECT_EQ(order, (std::vector<std::string>{"reward Reward(Gold, 1)", "dismissed"}));
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(window->GetSceneObject()->ActiveSelf());
    // The instance is a static pointer to a component of this test's world, so it is cleared
    // before that world goes away.
    MockCanvas::SetInstance(nullptr);
}

// Runs the same five operations twice: first with no canvas at all, which gives the same error
// each time, then with a canvas that lacks its windows, which gives a different error for each.
TEST_F(SimulatedNetworksTest, WithoutADebugCanvasEveryMockOperationEndsWithItsError)
{
    int notComplete = 0;
    // The first callback means completion and must not run here. The second one is called once, so
    // a caller waiting for an answer still gets one.
    MockCanvas::ShowIncentivized([] { FAIL(); }, [&] { ++notComplete; });
    EXPECT_EQ(notComplete, 1);
    MockCanvas::ShowInterstitial([] { FAIL(); });
    MockCanvas::ShowBanner();
    MockCanvas::ShowDialog("t", "m", "ok", "", "");
    MockCanvas::Share("m", "/nowhere.png");
    // Compares the complete list of errors, so a sixth error or a missing one fails as well.
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error),
              std::vector<std::string>(5, "No DebugCanvas found"));

    // A canvas without its windows names the missing one.
    MockCanvas* bare = engine::SceneObject::Create("Bare")->AddComponent<MockCanvas>();
    MockCanvas::SetInstance(bare);
    MockCanvas::ShowIncentivized(nullptr, [&] { ++notComplete; });
    MockCanvas::ShowInterstitial(nullptr);
    MockCanvas::ShowBanner();
    MockCanvas::ShowDialog("t", "m", "ok", "", "");
    MockCanvas::Share("m", "");
    for (const char* line : {"No Incentivized found", "No InterstitialAd found", "No Banner found",
                             "No Dialog found", "No Share Dialog found"})
        EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, line)) << line;
    // Still 1: a missing canvas reports back through the callback, while a missing window only
    // writes its error.
    EXPECT_EQ(notComplete, 1);
    MockCanvas::SetInstance(nullptr);
}

// The ready callback has not run at 1.9 seconds, has run once at 2.1 and is not repeated during
// the next 5. Loads may be requested afterwards, but even 10 seconds later neither ad kind is
// available.
TEST_F(SimulatedNetworksTest, TheEmptyNetworkIsReadyTwoSecondsOfGameTimeLaterAndNeverHasAnAd)
{
    int ready = 0;
    DummyMediation client;
    client.Initialize([&] { ++ready; }, true, false);
    world.StepSeconds(1.9f);
    EXPECT_EQ(ready, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(ready, 1);
    world.StepSeconds(5.f);
    EXPECT_EQ(ready, 1);
    client.LoadInterstitial();
    client.LoadRewarded();
    world.StepSeconds(10.f);
    EXPECT_FALSE(client.IsInterstitialAvailable());
    EXPECT_FALSE(client.IsRewardedAvailable());
    EXPECT_FALSE(std::make_unique<MopubAds>()->IsRewardedAvailable());
    EXPECT_EQ(std::make_unique<KX>()->Name(), "KX");
    EXPECT_EQ(std::make_unique<MAX>()->Name(), "MAX");
    EXPECT_EQ(AppLovinAds().Name(), "AppLovinAds");
}

TEST_F(SimulatedNetworksTest, TheBannerSizeFollowsTheDensityAndTheCanvas)
{
    // The density is 1080 / 360 = 3 and the canvas is as large as the screen, so 320x50 becomes
    // 960x150.
    const Screenshoter::Resolution phone{"phone", 1080, 1920, 360, 640};
    const EditorBannerAd::BannerSize size =
        EditorBannerAd::ActualBannerSize(phone, EditorBannerAd::BannerPhone, {1080.f, 1920.f});
    EXPECT_EQ(size.ToString(), "960x150");
    // Here the density is 1536 / 768 = 2, and the canvas is smaller than the screen by 1080 / 1536
    // = 0.703125. Together they scale the banner by 1.40625, and the result is given in whole
    // units.
    const Screenshoter::Resolution tablet{"tablet", 1536, 2048, 768, 1024};
    EXPECT_EQ(
        EditorBannerAd::ActualBannerSize(tablet, EditorBannerAd::BannerTablet, {1080.f, 1440.f}).ToString(),
        "1023x126");
    EXPECT_EQ(EditorBannerAd::BannerPhone.ToString(), "320x50");
}

TEST_F(SimulatedNetworksTest, APictureDownloadIsKeptOnFailureAndReplacedOnSuccess)
{
    testsupport::LoopbackServer server;
    // Encodes a real 3 by 2 texture, so the width and height checked later identify this picture.
    // The bytes are copied into the string, which lets the texture be destroyed at once.
    const std::string png = []
    {
        engine::Texture2D* t = engine::Texture2D::Create(3, 2);
        std::vector<uint8_t> bytes = t->EncodeToPng();
        engine::Object::Destroy(t);
        return std::string(bytes.begin(), bytes.end());
    }();
    server.Script("/picture", {200, png, "image/png"});
    server.Script("/missing", {404, "no", "text/plain"});
    Flickr::SetURL(server.Url("/picture"));
    Flickr::Download("landscape,nature");
    // The transfer runs on the server's thread: frames wait for it in real time, up to ten seconds.
    const auto stepUntil = [&](const std::function<bool()>& done)
    {
        // The condition is tested before each step, so nothing is waited for once it holds.
        // Running out of rounds is not reported here, which is why the callers check the condition
        // again.
        for (int i = 0; i < 5000 && !done(); ++i)
        {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    stepUntil([] { return !Flickr::LastDownloadFile().empty(); });
    ASSERT_FALSE(Flickr::LastDownloadFile().empty());
    EXPECT_TRUE(world.Log().Contains("Save image to " + Flickr::LastDownloadFile()));
    ASSERT_NE(Flickr::Current(), nullptr);
    EXPECT_EQ(Flickr::Current()->Width(), 3);

    Flickr::SetURL(server.Url("/missing"));
    Flickr::Download("");
    // A failed download leaves the current picture as it was, so the error line is the signal to
    // wait for.
    stepUntil([&] { return world.Log().Contains(engine::LogLevel::Error, "Error download"); });
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Error download"));
    ASSERT_NE(Flickr::Current(), nullptr) << "the previous picture stays";
    EXPECT_EQ(Flickr::Current()->Height(), 2);
}

// Covers two message paths: a click in the mock dialog that reaches the Bootstrap object, and a
// message sent by object and method name that a handler turns into an event.
TEST_F(SimulatedNetworksTest, TheMockDialogAnswersTheStartUpObjectAndTheMessageHandlerRaisesItsEvent)
{
    engine::SceneObject* canvas = engine::Templates::Instantiate("Templates/Ads/MockCanvas");
    ASSERT_NE(canvas, nullptr);
    // The notes child is looked up only after one frame has passed, when its removal has taken
    // effect.
    world.Step();
    EXPECT_EQ(canvas->GetTransform()->Find("EditorNotes"), nullptr) << "the editor notes go on creation";
    EditorDialog* dialog = canvas->GetComponentsInChildren<EditorDialog>(true).front();
    EXPECT_FALSE(dialog->dialog->ActiveSelf());
    dialog->Show("Title", "Message", "OK", "", "More");
    EXPECT_TRUE(dialog->dialog->ActiveSelf());
    EXPECT_EQ(dialog->title->GetText(), "Title");
    // The empty cancel text hides the whole button, which is the parent of the label, while the
    // non-empty third text keeps its button visible.
    EXPECT_FALSE(dialog->cancel->GetTransform()->Parent()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(dialog->more->GetTransform()->Parent()->GetSceneObject()->ActiveSelf());

    // The object must exist before the click, since it is the one that logs the answer, here as
    // dialog:2.
    engine::SceneObject::Create("Bootstrap")->AddComponent<Bootstrap>();
    dialog->OnClicked("2");
    EXPECT_TRUE(world.Log().Contains("OnNativeMessage(dialog:2)"));
    EXPECT_FALSE(dialog->dialog->ActiveSelf());

    KXEventHandler* kx = engine::SceneObject::Create("KX")->AddComponent<KXEventHandler>();
    std::string got;
    kx->RewardedVideoAdShouldReward.AddListener([&](std::string text) { got = text; });
    // The first argument has to match the name given to the scene object above. The text then
    // arrives unchanged at the listener.
    engine::Messages::Send("KX", "rewardedVideoAdShouldReward", "placement-1");
    world.Step();
    EXPECT_EQ(got, "placement-1");
}

} // namespace
