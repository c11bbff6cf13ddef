/*
 * Runs the ads facade against the real client and a scripted SDK, and compares callbacks, bus
 * events, analytics entries, SDK calls and console text. A test raises SDK events with Fire, lets
 * frames run with Drain, world.Step or Advance so that the main-thread queue hands them over, then
 * checks the results. Different clocks matter: real time paces the interstitials, scaled time
 * drives the load retries, and the wall clock gates the strategy's interstitial. The facade and
 * the game data are static, so the fixture and its rig reset them around each test.
 */
#include "core/CoreTestSupport.h"
#include "core/events/EventDispatcher.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/save/DataStoreAge.h"
#include "core/state/GameData.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "services/ads/AbstractMediation.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/Mediation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Type = Mediation::VideoHandler::Type;
using Events = engine::AdSdkEvents;

/// The facade over the real client and a scripted SDK after consent, with a rewarded video ready; the
/// analytics facade over recording clients (the fourth takes the game's events).
class AdsFacadeTest : public scenetest::SceneServicesTest
{
  protected:
    // The scene has to exist before the rig, which creates its executors in it. The video's
    // availability is raised and drained before the bus listeners go in, and both records are
    // cleared last, so a test starts with a rewarded video ready and nothing logged from the
    // set-up.
    AdsFacadeTest()
    {
        GameData::ResetForTests();
        world.MakeScene("MainScene");
        rig = std::make_unique<adstest::AdsRig>();
        Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
        Drain();
        DataStoreAge::LoadData();
        for (auto type : BusTypes)
            EventDispatcher::Instance().AddListener(type, BusHandler(), 0);
        Mediation::OnAdShown().Subscribe([this](Mediation::AdType t)
                                         { log.push_back("shown " + std::to_string(static_cast<int>(t))); });
        Mediation::OnAdDismissed().Subscribe(
            [this](Mediation::AdType t)
            { log.push_back("dismissed " + std::to_string(static_cast<int>(t))); });
        recording.Clear();
        log.clear();
    }
    // The handlers capture this and the dispatcher outlives the fixture, so they are removed here.
    // The rig goes next, while log and recording are still alive for whatever its teardown
    // triggers.
    ~AdsFacadeTest() override
    {
        for (auto type : BusTypes)
            EventDispatcher::Instance().RemoveListener(type, BusHandler());
        rig.reset();
        GameData::ResetForTests();
    }

    // Shared by constructor and destructor, so the listeners added and removed stay the same set.
    // The log holds each type's enum number; bus 3 is what an arriving availability of true posts.
    static constexpr Velmar::EventType BusTypes[] = {
        Velmar::EventType::MopubInitialized, Velmar::EventType::RewardedAvailabilityChanged,
        Velmar::EventType::AdsAudioStart, Velmar::EventType::AdsAudioFinish};
    // Builds a new handler at each call. The owner and the name "bus" stay the same and tie a
    // removal to its earlier add, since the wrapped lambdas cannot be compared.
    EventDispatcher::Handler BusHandler()
    {
        return EventDispatcher::Handler(this, "bus",
                                        [this](Velmar::EventType key, const std::any&)
                                        { log.push_back("bus " + std::to_string(static_cast<int>(key))); });
    }

    // Raises events as the SDK does, off the main thread. The client queues its reactions in
    // MainThreadExecutor, so the facade's answers show only after frames have run; the
    // availability flag, though, changes at once.
    void Fire(const std::function<void(Events&)>& raise) { rig->sdk->Fire(raise); }
    // Frames until the main-thread queue is empty.
    void Drain()
    {
        // One queued action runs per frame, so the cap allows 64 of them and keeps a queue that
        // refills itself from hanging the test.
        for (int i = 0; i < 64 && MainThreadExecutor::Pending() > 0; ++i)
            world.Step();
        // One more frame even for an empty queue, so that work started by the last action gets its
        // turn.
        world.Step();
    }
    // Waits in real time, which the interstitial pacing uses. It steps whole frames and may
    // overshoot, so the tests choose waits clear of a limit, such as 19 or 21 against 20.
    void Advance(float seconds)
    {
        const float until = engine::Time::RealtimeSinceStartup() + seconds;
        while (engine::Time::RealtimeSinceStartup() < until)
            world.Step();
    }

    /// The game events the analytics client received, names and placements only.
    std::vector<std::string> AdEvents() const
    {
        std::vector<std::string> events;
        const std::string prefix = "analytics4.LogEvent(";
        for (const std::string& entry : recording.Entries())
            if (entry.rfind(prefix, 0) == 0)
            {
                // Strips the prefix and the closing bracket, then cuts the common parameters,
                // which begin at level_number. For example "analytics4.LogEvent(ad_rewarded_show,
                // placement=gift, level_number=3)" becomes "ad_rewarded_show, placement=gift". An
                // event without level_number is kept whole.
                std::string body = entry.substr(prefix.size(), entry.size() - prefix.size() - 1);
                const size_t common = body.find(", level_number=");
                events.push_back(common == std::string::npos ? body : body.substr(0, common));
            }
        return events;
    }
    // Matches at the start only, so asking for "complete" leaves out "notComplete" as well as the
    // bus and dismissal entries in between.
    std::vector<std::string> FilterLog(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& l : log)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
    int SdkCalls(const std::string& call) const
    {
        // The SDK's call list is not touched by recording.Clear, so later expectations include a
        // test's earlier shows and loads. The local copy makes begin and end belong to the same
        // list.
        const auto calls = rig->sdk->Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Takes the path that reports to analytics and restarts the pacing clock on a payout. Both
    // callbacks write into log, so their order against bus and dismissal entries can be checked.
    void Request(Type type)
    {
        Mediation::ShowRewardedVideoWithAnalytics(
            type, [this, type] { log.push_back("complete " + Mediation::VideoHandler::TypeName(type)); },
            [this, type] { log.push_back("notComplete " + Mediation::VideoHandler::TypeName(type)); });
    }

    // Declared before statics, whose initializer takes it; destruction in reverse order then lets
    // it outlive them.
    coretest::Recording recording;
    // AdEvents reads the client numbered 4, so this count and the prefix there go together.
    coretest::CoreStatics statics{recording, 4};
    // Made in the constructor body and not here, because the scene must come first.
    std::unique_ptr<adstest::AdsRig> rig;
    std::vector<std::string> log;
};

// A payout needs both the reward and the close, and happens at whichever comes last. With both
// raised in one Fire, the first frame handles the reward and the second the close, which then
// pays.
TEST_F(AdsFacadeTest, EventsFromAWorkerArriveOnePerFrameAndTheRewardIsPaidAtTheLaterOfRewardAndClose)
{
    rig->sdk->answerSeconds = 1000.f; // the test fires the answers itself
    Request(Type::gift);
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"ad_rewarded_start, placement=gift"});
    // The shown notice comes from the request itself, before the opened event has been handled.
    // The number is the AdType: 2 for a rewarded video, 1 for an interstitial.
    EXPECT_EQ(log, std::vector<std::string>{"shown 2"});
    Drain(); // the opened event
    log.clear();

    Fire(
        [](Events& e)
        {
            e.rewardedVideoRewarded.Raise({"p", "Coins", 5});
            e.rewardedVideoClosed.Raise();
        });
    EXPECT_EQ(MainThreadExecutor::Pending(), 2u);
    world.Step();
    EXPECT_TRUE(log.empty()) << "the reward alone pays nothing";
    EXPECT_TRUE(world.Log().Contains(
        "<color=green>Mediation.OnRewaredVideoReceivedReward</color>: , Reward(Coins, 5)"));
    world.Step();
    // Comparing the whole log pins the order across channels: the dismissal goes out before the
    // caller is paid, and bus 3 follows only after the payout.
    EXPECT_EQ(log, (std::vector<std::string>{"dismissed 2", "bus 5", "complete gift", "bus 3"}));
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ad_rewarded_start, placement=gift",
                                                    "ad_rewarded_show, placement=gift"}));
    // Paying clears the current request, which is why the repeated reward further down pays
    // nobody.
    EXPECT_EQ(Mediation::CurrentRewardedType(), Type::None);
    EXPECT_EQ(Mediation::WatchVideoCount(), 1);

    // The other order: closed first, the reward pays on arrival, once.
    log.clear();
    Request(Type::get_color);
    Fire([](Events& e) { e.rewardedVideoOpened.Raise(); });
    Fire([](Events& e) { e.rewardedVideoClosed.Raise(); });
    Drain();
    EXPECT_EQ(FilterLog("complete"), std::vector<std::string>{});
    Fire([](Events& e) { e.rewardedVideoRewarded.Raise({"p", "Coins", 1}); });
    Drain();
    EXPECT_EQ(FilterLog("complete"), std::vector<std::string>{"complete get_color"});
    Fire([](Events& e) { e.rewardedVideoRewarded.Raise({"p", "Coins", 1}); });
    Drain();
    EXPECT_EQ(FilterLog("complete"), std::vector<std::string>{"complete get_color"})
        << "no request left to pay";
}

// A close alone does not tell a skipped video from one whose reward is late, so neither callback
// runs and the type stays current. The next request settles it: the old caller gets notComplete,
// an error is logged, and the new video is shown all the same.
TEST_F(AdsFacadeTest, AVideoClosedWithoutRewardStaysCurrentUntilTheNextRequestRefusesIt)
{
    rig->sdk->answerSeconds = 1000.f;
    Request(Type::get_stencil);
    Fire([](Events& e) { e.rewardedVideoOpened.Raise(); });
    Fire([](Events& e) { e.rewardedVideoClosed.Raise(); });
    Drain();
    EXPECT_TRUE(FilterLog("complete").empty());
    EXPECT_TRUE(FilterLog("notComplete").empty());
    EXPECT_EQ(Mediation::CurrentRewardedType(), Type::get_stencil);
    Request(Type::get_hammer);
    EXPECT_EQ(FilterLog("notComplete"), std::vector<std::string>{"notComplete get_stencil"});
    EXPECT_TRUE(world.Log().Contains(
        engine::LogLevel::Error,
        "Mediation.ShowRewardedVideo: Another rewarded seems to be in progress: get_hammer"));
    EXPECT_EQ(Mediation::CurrentRewardedType(), Type::get_hammer);
    // One show for each request: the leftover type does not stop the second one.
    EXPECT_EQ(SdkCalls("ShowRewardedVideo"), 2);
}

// A display failure is final, unlike a close without reward. The caller is answered once the
// queued event runs, and the current type goes back to None, so the next request finds nothing in
// progress.
TEST_F(AdsFacadeTest, ADisplayFailureAnswersNotCompleteThenReportsAndReloads)
{
    rig->sdk->answerSeconds = 1000.f;
    Request(Type::gift);
    Drain();
    log.clear();
    Fire([](Events& e) { e.rewardedVideoShowFailed.Raise({520, "broken"}); });
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"dismissed 2", "notComplete gift", "bus 3"}));
    // Rewarded failures join code and text with a space, "520 broken", while interstitial failures
    // use a dash, "509 - No fill", so the two kinds need different expected strings.
    EXPECT_EQ(AdEvents(),
              (std::vector<std::string>{"ad_rewarded_start, placement=gift",
                                        "ad_rewarded_fail, placement=gift, fail_reason=520 broken"}));
    // The client and the facade each log the failure in their own wording.
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "IronSourceAds.OnRewardedAdDisplayFailed: , error = 520 broken"));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Mediation.OnRewaredVideoDisplayFailed: unit=, error=520 broken"));
    EXPECT_EQ(Mediation::CurrentRewardedType(), Type::None);
}

// The two entry points refuse differently. The analytics path reports the failure and shows an
// alert but runs neither callback; the direct path returns false, calls notComplete before
// returning and sends no report.
TEST_F(AdsFacadeTest, WithoutAVideoTheAlertShowsAndNoCallbackRuns)
{
    Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(false); });
    EXPECT_FALSE(Mediation::IsRewardedAvailable()) << "the flag changes on the SDK's thread";
    Request(Type::bonus_level);
    Drain();
    // An empty log rules out a shown notice, a callback and a bus event alike; an availability of
    // false posts none.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(AdEvents(), std::vector<std::string>{
                              "ad_rewarded_fail, placement=bonus_level, fail_reason=Video Not Available!"});
    const auto calls = statics.bridge->CallTexts();
    // The alert goes out through the platform bridge. It is matched by substring, so the rest of
    // the call text is not pinned.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.find("showAlertDialog") != c.npos; }),
              1);
    EXPECT_EQ(SdkCalls("ShowRewardedVideo"), 0);

    // The direct path: the error and the caller's refusal, no report.
    recording.Clear();
    const bool shown = Mediation::ShowRewardedVideo(
        Type::gift, [this] { log.push_back("complete"); }, [this] { log.push_back("notComplete"); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(log, std::vector<std::string>{"notComplete"});
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Error, "Mediation.ShowRewardedVideo: No rewarded available"));
    EXPECT_TRUE(AdEvents().empty());
}

// Type::None also means that no request is in progress, yet this request goes through: the error
// is logged and the callback still paid. answerSeconds is left alone here, so the scripted SDK
// sends its own answers within the 1.5 s wait.
TEST_F(AdsFacadeTest, ARequestWithoutPlacementIsLoggedAndStillPaid)
{
    Request(Type::None);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Mediation.ShowRewardedVideo: Show rewarded with invalid type"));
    Advance(1.5f);
    Drain();
    EXPECT_EQ(FilterLog("complete"), std::vector<std::string>{"complete None"});
}

// Uses two time-outs, 20 s normally and 30 s after a video, so that TimeOut tells which one
// applies. A payout on the analytics path restarts the clock and switches to 30; one on the direct
// path does neither.
TEST_F(AdsFacadeTest, APayoutThroughTheAnalyticsPathRestartsThePacingClockTheButtonPathDoesNot)
{
    AdsConfig* ads = const_cast<AdsConfig*>(GlobalConfig::Instance()->adsConfig.Get());
    // The member is set by name through the type registry. A wrong name would leave the 30 s unset
    // and void the numbers below, hence the assert.
    ASSERT_TRUE(engine::TypeRegistry::TrySetMember(*ads, "m_adsInterTimeoutAfterRV", engine::Value(30.f)));
    // Level 3 clears the level and step gate, an interstitial is ready and 21 s clears the 20 s
    // time-out, so a refusal below can only come from the clock.
    GameData::LeveIndex()->SetValue(3);
    rig->sdk->interstitialReady = true;
    Advance(21.f);

    // The button path: paid, the clock untouched, so the interstitial may show.
    std::vector<std::string> events;
    Mediation::ShowRewardedVideo(
        Type::get_color, [&] { events.push_back("paid"); }, nullptr);
    Advance(1.5f);
    Drain();
    EXPECT_EQ(events, std::vector<std::string>{"paid"});
    // The direct path sends ad_rewarded_show but no ad_rewarded_start, which belongs to the
    // analytics path.
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"ad_rewarded_show, placement=get_color"});
    EXPECT_EQ(Mediation::TimeOut(), 20.f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("inside_level");
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 1);

    // The analytics path: the time-out after a video, counted from the payout.
    Fire([](Events& e) { e.interstitialClosed.Raise(); });
    Drain();
    // Set again so that a missing load cannot be what holds back the next interstitial.
    rig->sdk->interstitialReady = true;
    Advance(21.f);
    Request(Type::gift);
    Advance(1.5f);
    Drain();
    EXPECT_EQ(Mediation::TimeOut(), 30.f);
    // At least 28 s have now gone since the payout: enough for 20, too few for 30. Another 2.5 s
    // bring it past 30, and the interstitial that then shows puts the time-out back to 20.
    Advance(28.f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("inside_level");
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 1) << "28 s after the payout";
    Advance(2.5f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("outside_level");
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 2);
    EXPECT_EQ(Mediation::TimeOut(), 20.f);
}

// Takes one interstitial through success and one through failure. A close counts the view, stores
// the count and loads anew; a failed show reports and reloads but leaves the clock at the moment
// of the attempt.
TEST_F(AdsFacadeTest, AnInterstitialReportsItsStepsAndRenewsTheClockOnlyWhenItCloses)
{
    GameData::LeveIndex()->SetValue(2);
    rig->sdk->interstitialReady = true;
    Advance(21.f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("outside_level");
    EXPECT_EQ(log, std::vector<std::string>{"shown 1"});
    Fire(
        [](Events& e)
        {
            e.interstitialShowSucceeded.Raise();
            e.interstitialClosed.Raise();
        });
    Drain();
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"ad_interstitial_start, placement=outside_level",
                                                    "ad_interstitial_show, placement=outside_level"}));
    EXPECT_EQ(FilterLog("dismissed"), std::vector<std::string>{"dismissed 1"});
    EXPECT_EQ(Mediation::WatchInterstitialCount(), 1);
    EXPECT_EQ(engine::Preferences::GetInt("watch_interstitial_count"), 1);
    EXPECT_EQ(SdkCalls("LoadInterstitial"), 2) << "the first loads and the reload after the close";

    // A failed show: reported with the joined error text, reloaded, the attempt's mark kept.
    recording.Clear();
    rig->sdk->interstitialReady = true;
    Advance(21.f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("inside_level");
    Advance(5.f);
    Fire([](Events& e) { e.interstitialShowFailed.Raise({509, "No fill"}); });
    Drain();
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{
                              "ad_interstitial_start, placement=inside_level",
                              "ad_interstitial_fail, placement=inside_level, fail_reason=509 - No fill"}));
    EXPECT_EQ(SdkCalls("LoadInterstitial"), 3);
    rig->sdk->interstitialReady = true;
    // 5 + 15.5 s makes 20.5 s since the attempt but only 15.5 s since the failure, so the show
    // that follows proves that the failure did not restart the 20 s. It is the third after the
    // successful and the failed one.
    Advance(15.5f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("inside_level");
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 3) << "20 s after the failed attempt";
}

// Each round of failures schedules one retry, up to 25 s away for interstitials and 15 s for
// rewarded videos. A failure that arrives while a retry is pending neither schedules another nor
// lengthens the delay, which is why the rounds raise it twice.
TEST_F(AdsFacadeTest, LoadRetriesGrowToTheirCapsOnePendingAtATimeAndStartOverAfterALoad)
{
    std::vector<int> delays;
    for (int i = 0; i < 27; ++i)
    {
        const int loads = SdkCalls("LoadInterstitial");
        Fire([](Events& e) { e.interstitialLoadFailed.Raise({509, "No fill"}); });
        Fire([](Events& e) { e.interstitialLoadFailed.Raise({509, "No fill"}); });
        Drain();
        ASSERT_TRUE(Mediation::InterstitialRetryPending());
        delays.push_back(Mediation::DelayRequestInterstitialDuration());
        // Checks both sides of the deadline. In the first round the delay is 1, so 0.9 s brings no
        // load, and 0.2 s more, 1.1 s in all, brings exactly one.
        world.StepSeconds(static_cast<float>(delays.back()) - 0.1f);
        EXPECT_EQ(SdkCalls("LoadInterstitial"), loads) << "waits in scaled time";
        world.StepSeconds(0.2f);
        EXPECT_EQ(SdkCalls("LoadInterstitial"), loads + 1);
        EXPECT_FALSE(Mediation::InterstitialRetryPending());
    }
    std::vector<int> expected;
    // The 27 rounds give 1, 2 and so on up to 25, then 25 twice more, so the cap is seen to hold
    // and not just to be reached.
    for (int i = 1; i <= 27; ++i)
        expected.push_back(std::min(i, 25));
    EXPECT_EQ(delays, expected);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Error,
                             "Mediation.DelayRequestInterstitial: Request new Interstitial in 25 seconds"));
    // A successful load resets the growth, so the next failure starts at 1 again instead of 25.
    Fire([](Events& e) { e.interstitialReady.Raise(); });
    Fire([](Events& e) { e.interstitialLoadFailed.Raise({509, "No fill"}); });
    Drain();
    EXPECT_EQ(Mediation::DelayRequestInterstitialDuration(), 1);

    // Rewarded retries (this client never raises a rewarded load failure) stop growing at 15 s.
    for (int i = 0; i < 17; ++i)
    {
        Mediation::OnRewaredVideoFailedToLoad("", "");
        Mediation::OnRewaredVideoFailedToLoad("", "");
        // Waiting out the delay plus 0.1 s lets the retry run; while it was pending, the next
        // round could not lengthen the delay. 17 rounds go beyond the cap of 15.
        world.StepSeconds(static_cast<float>(Mediation::DelayRequestRewardedDuration()) + 0.1f);
    }
    EXPECT_EQ(Mediation::DelayRequestRewardedDuration(), 15);
    Mediation::OnRewaredVideoLoaded("");
    EXPECT_EQ(Mediation::DelayRequestRewardedDuration(), 0);
}

// The pending state is tied to the Executor that would run the retry. Were it a plain flag,
// destroying the Executor would leave it set, and later failures would be taken for duplicates and
// never load again.
TEST_F(AdsFacadeTest, ARetryThatDiedWithItsExecutorDoesNotBlockTheNextOne)
{
    Fire([](Events& e) { e.interstitialLoadFailed.Raise({509, "No fill"}); });
    Drain();
    ASSERT_TRUE(Mediation::InterstitialRetryPending());
    // Only the Executor component is destroyed. The MainThreadExecutor beside it has to stay,
    // because the failures below still reach the facade through its queue.
    engine::Object::DestroyImmediate(Executor::Instance());
    EXPECT_FALSE(Mediation::InterstitialRetryPending());
    Fire([](Events& e) { e.interstitialLoadFailed.Raise({509, "No fill"}); });
    Drain();
    EXPECT_FALSE(Mediation::InterstitialRetryPending()) << "no executor: nothing scheduled";

    engine::SceneObject::Create("Executor")->AddComponent<Executor>();
    const int loads = SdkCalls("LoadInterstitial");
    Fire([](Events& e) { e.interstitialLoadFailed.Raise({509, "No fill"}); });
    Drain();
    ASSERT_TRUE(Mediation::InterstitialRetryPending());
    // Reads the current delay instead of a fixed number, so the wait fits however far the earlier
    // failures have grown it.
    world.StepSeconds(static_cast<float>(Mediation::DelayRequestInterstitialDuration()) + 0.1f);
    EXPECT_EQ(SdkCalls("LoadInterstitial"), loads + 1);
}

// ResetForTests plays the restart: the facade is rebuilt and both counters come back from
// preferences. The milestone goes by their sum: 5 videos and 4 interstitials are 9, and the video
// paid here makes 10.
TEST_F(AdsFacadeTest, TheWatchCountersSurviveARestartAndTheTenthAdIsAMilestone)
{
    Mediation::SetWatchVideoCount(5);
    Mediation::SetWatchInterstitialCount(4);
    Mediation::ResetForTests([] { return std::make_unique<IronSourceAds>(); });
    EXPECT_EQ(Mediation::WatchVideoCount(), 5);
    EXPECT_EQ(Mediation::WatchInterstitialCount(), 4);
    // The rebuilt facade has a new client that has seen no consent and no video, so
    // initialization, the notices and the availability are repeated before the request.
    Mediation::Initialize();
    adstest::AdsRig::Accept(true);
    Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
    Drain();
    recording.Clear();
    Request(Type::gift);
    Advance(1.5f);
    Drain();
    const auto entries = recording.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [](const std::string& e) { return e.find("ad_performed_inter_10") != e.npos; }));
    EXPECT_EQ(engine::Preferences::GetInt("watch_video_count"), 6);
}

// The same sum reached from the other side: 6 + 3 is 9, the first close makes 10 and the second
// 11. The close event alone counts a view, so no show is needed.
TEST_F(AdsFacadeTest, AClosedInterstitialBringingTheSumToTenIsAMilestoneAndElevenIsNot)
{
    Mediation::SetWatchVideoCount(6);
    Mediation::SetWatchInterstitialCount(3);
    Mediation::ResetForTests([] { return std::make_unique<IronSourceAds>(); });
    Mediation::Initialize();
    adstest::AdsRig::Accept(true);
    // Recounts the entries at each call, so clearing the recording keeps the two closes apart.
    const auto milestones = [this]
    {
        const auto entries = recording.Entries();
        return std::count_if(entries.begin(), entries.end(),
                             [](const std::string& e) { return e.find("ad_performed_inter_10") != e.npos; });
    };
    recording.Clear();
    Fire([](Events& e) { e.interstitialClosed.Raise(); });
    Drain();
    EXPECT_GT(milestones(), 0) << "6 rewards and 4 interstitials";
    recording.Clear();
    Fire([](Events& e) { e.interstitialClosed.Raise(); });
    Drain();
    EXPECT_EQ(milestones(), 0) << "11 is no milestone";
    EXPECT_EQ(engine::Preferences::GetInt("watch_interstitial_count"), 5);
}

// The first true repeats what the fixture has already raised and still posts bus 3, so the event
// follows each loaded video and not a change of the flag.
TEST_F(AdsFacadeTest, BusEventsFollowTheAdsLoadsAndCloses)
{
    Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
    Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(false); });
    Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
    Drain();
    EXPECT_EQ(log, (std::vector<std::string>{"bus 3", "bus 3"})) << "a loaded event per true, none for false";
    log.clear();
    recording.Clear();
    // Called on the facade directly, so bus 3 is there without a Drain; the expiry also schedules
    // a retry load.
    Mediation::OnRewardedVideoExpired("");
    EXPECT_EQ(log, std::vector<std::string>{"bus 3"});
    EXPECT_TRUE(Mediation::RewardedRetryPending());
    const auto entries = recording.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [](const std::string& e) { return e.find("LogEvent(Video Expired") != e.npos; }));
}

// A strategy on the wall clock paces this path, with a first delay of 15 s and an interval of 90
// s. The final callback runs once per trigger: at once if nothing is shown, otherwise at the
// close.
TEST_F(AdsFacadeTest, TheStrategyGatedInterstitialWaitsItsIntervalAndCallsFinalOnce)
{
    // Pins the wall clock to its present value before the facade is rebuilt, so that the strategy
    // counts from a time the test itself moves.
    engine::WallClock::SetUtcTicksForTests(engine::WallClock::UtcTicks());
    Mediation::ResetForTests([] { return std::make_unique<IronSourceAds>(); });
    Mediation::Initialize();
    adstest::AdsRig::Accept(true);
    rig->sdk->interstitialReady = true;
    std::vector<std::string> finals;
    auto final = [&] { finals.push_back("final"); };

    // Within the first delay and the interval: final at once, nothing shown.
    Mediation::TriggerInterstitialEvent(nullptr, final);
    EXPECT_EQ(finals.size(), 1u);
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 0);
    EXPECT_TRUE(world.Log().Contains("<color=green>Mediation.TriggerInterstitialEvent</color>: data=null"));

    // Past them: shown, final at its close.
    engine::WallClock::AdvanceForTests(15 + 90 + 1);
    Mediation::TriggerInterstitialEvent(nullptr, final);
    EXPECT_EQ(finals.size(), 1u);
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 1);
    Fire([](Events& e) { e.interstitialClosed.Raise(); });
    Drain();
    EXPECT_EQ(finals.size(), 2u);

    // The close moved the strategy's mark; with none loaded once it allows, the error and final at once.
    engine::WallClock::AdvanceForTests(91);
    rig->sdk->interstitialReady = false;
    Mediation::TriggerInterstitialEvent(nullptr, final);
    EXPECT_EQ(finals.size(), 3u);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Mediation.TriggerInterstitialEvent: No Interstitial to Show"));
}

// An attempt with nothing loaded still counts as one: it reports a failure without a start event,
// records the placement and restarts the pacing clock.
TEST_F(AdsFacadeTest, AnAttemptWithoutALoadedInterstitialReportsItAndRenewsTheClock)
{
    Advance(21.f);
    Mediation::ShowInterstitialWithAnalytics("outside_level");
    EXPECT_EQ(AdEvents(), std::vector<std::string>{
                              "ad_interstitial_fail, placement=outside_level, fail_reason=No ads to show"});
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Mediation.ShowInterstitial: No Interstitial Available"));
    EXPECT_EQ(Mediation::LastInterPlacement(), "outside_level");
    EXPECT_TRUE(FilterLog("shown").empty());
    GameData::LeveIndex()->SetValue(5);
    rig->sdk->interstitialReady = true;
    // 40 s have now passed since the start but only 19 s since the failed attempt. Level, load and
    // the original clock would let this one show, so the refusal comes from the restart.
    Advance(19.f);
    Mediation::ShowInterstitialWithAnalyticsAfterTimer("inside_level");
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 0) << "the failed attempt restarted the clock";
}

} // namespace
