/*
 * Checks the IronSource ads client against a scripted SDK: when it starts, what it passes on and
 * on which thread its events are raised. Consent comes first, and until the privacy policy is
 * accepted the SDK receives no call. After that, an SDK event is logged on the thread that fired
 * it, while the client's own event is queued in MainThreadExecutor and raised when the world is
 * stepped. Tests therefore look at the log straight after Fire and at event counters only after
 * Step.
 */
#include "core/locator/SceneServicesTestSupport.h"
#include "engine/object/Object.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/IronSourceAds.h"
#include "services/ads/Mediation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Events = engine::AdSdkEvents;

class AdsClientTest : public scenetest::SceneServicesTest
{
  protected:
    AdsClientTest() { world.MakeScene("Test"); }
    // The rig goes first, by hand, while the base fixture and its world still exist. The app key
    // is static and would otherwise carry over into the next test.
    ~AdsClientTest() override
    {
        rig.reset();
        IronSourceAds::SetAppKey(std::string());
    }

    // The key has to be set before the rig is built, because building it initialises the client,
    // and the key appears in the Init calls. With accept false the client is left waiting for
    // consent.
    void Make(bool accept)
    {
        IronSourceAds::SetAppKey("0a1b2c3d");
        rig = std::make_unique<adstest::AdsRig>(accept);
    }
    // Valid only after Make and until Mediation is reset, since the pointer is neither checked for
    // null nor for its type.
    IronSourceAds& Client() { return *static_cast<IronSourceAds*>(Mediation::Client()); }

    std::unique_ptr<adstest::AdsRig> rig;
};

TEST_F(AdsClientTest, TheSdkIsUntouchedUntilThePrivacyPolicyIsAccepted)
{
    Make(false);
    EXPECT_TRUE(rig->sdk->Calls().empty());
    EXPECT_FALSE(Mediation::SdkInitialized());
    EXPECT_FALSE(Mediation::IsRewardedAvailable());
    EXPECT_FALSE(Mediation::IsInterstitialAvaliable());
    EXPECT_TRUE(world.Log().Contains("IronSourceAds.Initialize: IronSourceAds starts initializing"));

    adstest::AdsRig::Accept(false);
    // Consent and the do_not_sell flag, which is its inverse, are sent before the two Init calls,
    // so the SDK knows the choice when it starts. The order is part of the check.
    EXPECT_EQ(rig->sdk->Calls(),
              (std::vector<std::string>{"SetConsent(false)", "SetMetaData(do_not_sell, true)",
                                        "Init(0a1b2c3d, [rewardedvideo])", "Init(0a1b2c3d, [interstitial])",
                                        "LoadInterstitial"}));
    EXPECT_TRUE(Mediation::SdkInitialized()) << "told at once, without an answer of the SDK";
    EXPECT_TRUE(world.Log().Contains("IronSourceAds.OnInitialized: IronSourceAds initialized"));

    // A later change of the advertising choice reaches the SDK the same way; a second acceptance
    // starts nothing again.
    rig->sdk->ClearCalls();
    GDPR::GdprController::ShareAdvertisementDataValueSet().Raise(true);
    GDPR::GdprController::PrivacyPolicyAccepted().Raise();
    EXPECT_EQ(rig->sdk->Calls(),
              (std::vector<std::string>{"SetConsent(true)", "SetMetaData(do_not_sell, false)"}));
}

TEST_F(AdsClientTest, AConsentNoticeBeforeInitialisationDoesNotReachTheClient)
{
    GDPR::GdprController::ResetForTests();
    auto sdk = testsupport::ScriptedAdSdk::InstallNew();
    // Built directly and not through Mediation, so the moment of Initialize is under the test's
    // control.
    IronSourceAds client;
    // The client listens only from Initialize on; a choice announced earlier causes no SDK call.
    GDPR::GdprController::ShareAdvertisementDataValueSet().Raise(true);
    EXPECT_TRUE(sdk->Calls().empty());
    client.Initialize(nullptr, true, false);
    // The repeated call must not subscribe again, or one acceptance would start the SDK twice. The
    // count of 1 proves it.
    client.Initialize(nullptr, true, false);
    EXPECT_EQ(GDPR::GdprController::PrivacyPolicyAccepted().Count(), 1u);
    client.Dispose();
    EXPECT_EQ(GDPR::GdprController::PrivacyPolicyAccepted().Count(), 0u);
    // No rig exists in this test, so the SDK installed above has to be taken out by hand.
    engine::AdMediationSdk::Install(nullptr);
}

// One SDK event to fire and the log line it must produce; name only labels a failure.
struct ErrorCase
{
    const char* name;
    std::function<void(Events&)> fire;
    const char* line;
};

TEST_F(AdsClientTest, SdkErrorsTravelAsOneTextAndEveryRaiserWritesItsLineOnTheCallingThread)
{
    Make(true);
    // The texts are matched literally, including their differences: the rewarded failure joins
    // code and message with a space, the interstitial ones with a dash.
    const std::vector<ErrorCase> cases = {
        {"rewarded show",
         [](Events& e) {
             e.rewardedVideoShowFailed.Raise({520, "gone"});
         },
         "IronSourceAds.OnRewardedAdDisplayFailed: , error = 520 gone"},
        {"interstitial load",
         [](Events& e) {
             e.interstitialLoadFailed.Raise({509, "No fill"});
         },
         "IronSourceAds.OnInterstitialLoadFailed: , error = 509 - No fill"},
        {"interstitial show",
         [](Events& e) {
             e.interstitialShowFailed.Raise({7, "busy"});
         },
         "IronSourceAds.OnInterstitialDisplayFailed: , error = 7 - busy"},
        {"reward",
         [](Events& e) {
             e.rewardedVideoRewarded.Raise({"p", "Gold", 3});
         },
         "IronSourceAds.OnRewardedAdReceivedReward: , reward = Reward(Gold, 3)"},
    };
    for (const ErrorCase& c : cases)
    {
        rig->sdk->Fire(c.fire);
        EXPECT_TRUE(world.Log().Contains(c.line)) << c.name << ": written before the main thread runs it";
    }
    // The world is never stepped here, so the queue still holds one raise per fired event, four in
    // total.
    EXPECT_EQ(MainThreadExecutor::Pending(), cases.size());
}

TEST_F(AdsClientTest, RewardedAvailabilityFollowsTheSdkAndOnlyTrueRaisesLoaded)
{
    Make(true);
    int loaded = 0;
    Client().OnRewardedAdLoadedEvent().Add([&](const std::string&) { ++loaded; });
    // Availability itself changes at once, as the next check shows before any step; only the raise
    // of the loaded event waits for the queue.
    rig->sdk->Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
    EXPECT_TRUE(Client().IsRewardedAvailable());
    rig->sdk->Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
    rig->sdk->Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(false); });
    EXPECT_FALSE(Client().IsRewardedAvailable());
    world.Step(5);
    // Three notices were fired, true, true and false. Each true counts, even the repeated one, and
    // false adds nothing.
    EXPECT_EQ(loaded, 2);
    Client().LoadRewarded();
    // This is still the last call made during start-up, so LoadRewarded has added none after it.
    EXPECT_EQ(rig->sdk->Calls().back(), "LoadInterstitial")
        << "loading a rewarded video asks the SDK nothing";
}

TEST_F(AdsClientTest, WithoutAMainThreadQueueARaiserLogsAndRaisesNothing)
{
    Make(true);
    int dismissed = 0;
    Client().OnRewardedAdDismissedEvent().Add([&](const std::string&) { ++dismissed; });
    // Removes the queue that raises depend on. The client must then write an error and drop the
    // event, and not raise it on the SDK's thread.
    engine::Object::DestroyImmediate(MainThreadExecutor::Instance()->GetSceneObject());
    rig->sdk->Fire([](Events& e) { e.rewardedVideoClosed.Raise(); });
    // Gives a wrongly queued raise the chance to run, so that the 0 below means dropped and not
    // merely late.
    world.Step(3);
    EXPECT_EQ(dismissed, 0);
    EXPECT_TRUE(world.Log().Contains("IronSourceAds.OnRewardedAdDismissed: "));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "IronSourceAds.DispathMainThread: No MainThreadExecutor Instance"));
}

TEST_F(AdsClientTest, TheTestSuiteIsOneLineAndAQueuedRaiseOfAGoneClientIsDropped)
{
    Make(true);
    Client().ShowTestSuite();
    EXPECT_TRUE(world.Log().Contains("IronSourceAds.ShowTestSuite: IronSourceAds No Test Suite"));
    // Queued while the client is alive, then overtaken by the reset below, which removes the
    // client before the queue runs.
    rig->sdk->Fire([](Events& e) { e.rewardedVideoClosed.Raise(); });
    Mediation::ResetForTests();
    world.Step(3); // the queued raise finds no client and does nothing
    // The rig still holds the SDK, so it can fire after the client has gone. A handler left behind
    // would queue a raise and make the count 1.
    rig->sdk->Fire([](Events& e) { e.rewardedVideoClosed.Raise(); });
    EXPECT_EQ(MainThreadExecutor::Pending(), 0u) << "the gone client's SDK handlers were removed";
}

} // namespace
