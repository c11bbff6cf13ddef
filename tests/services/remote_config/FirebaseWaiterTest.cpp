#include "services/remote_config/FirebaseWaiter.h"
#include "core/commands/AbstractCommand.h"
#include "core/config/AdsConfig.h"
#include "engine/content/Resources.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/remote_config/RemoteConfigTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using remotetest::Outcome;
using remotetest::Status;
using Strings = std::vector<std::string>;

namespace
{
class FirebaseWaiterTest : public remotetest::RemoteConfigTest
{
  protected:
    FirebaseWaiterTest()
    {
        ads = engine::Resources::Load<AdsConfig>("AdsConfig");
        MakeManager();
    }

    /// Starts the waiter's command; `done` turns true when it completes.
    void Start()
    {
        command = waiter.GetWaiter();
        // The flag takes the command's result, not the mere fact of completion, so a check for
        // true also proves that the command reported success, even after a time-out.
        command->AddCompleted([this](Quenda::Core::Commands::ICommand&, bool result) { done = result; });
        command->Execute();
    }

    // Answers the pending fetch with values that differ from the authored ones, so an overlay is
    // visible. They arrive as text, and group_id is the value that shows up as the name in the
    // segment event.
    void FetchWith(Outcome outcome)
    {
        sdks.remoteConfig->AnswerFetch(outcome, {{"ads_inter_timeout_after_rv", "35"},
                                                 {"ads_inter_timeout_after_inter", "40"},
                                                 {"group_id", "B"}});
    }

    AdsConfig* ads = nullptr;
    FirebaseWaiter waiter;
    std::shared_ptr<Quenda::Core::Commands::AbstractCommand> command;
    bool done = false;
};

// The fetch is over before the command starts, so the command finishes inside Execute and the
// world is never stepped.
TEST_F(FirebaseWaiterTest, AFetchTriedBeforeTheWaiterOverlaysAtOnce)
{
    MakeReady();
    FetchWith(Outcome::Completed);
    Start();
    EXPECT_TRUE(done);
    EXPECT_EQ(ads->InterTimeoutAfterRV(), 35.f);
    EXPECT_EQ(ads->InterTimeoutAfterInter(), 40.f);
    EXPECT_EQ(recording.Entries(), (Strings{"analytics4.LogEvent(remote_config_applied)",
                                            "analytics4.LogEvent(ab_segment, name=B)",
                                            "analytics5.LogEvent(ab_segment, name=B)"}));
}

TEST_F(FirebaseWaiterTest, AFetchEndingDuringTheWaitOverlaysThenAndTheTimerNeverFires)
{
    MakeReady();
    Start();
    world.StepSeconds(3.f);
    EXPECT_FALSE(done);
    EXPECT_EQ(ads->InterTimeoutAfterRV(), 20.f);

    FetchWith(Outcome::Completed);
    EXPECT_TRUE(done);
    EXPECT_EQ(ads->InterTimeoutAfterRV(), 35.f);
    // Goes past the ten-second limit in total; a timer still running would add a time-out event to
    // the entries.
    world.StepSeconds(10.f);
    EXPECT_EQ(recording.Entries(), (Strings{"analytics4.LogEvent(remote_config_applied)",
                                            "analytics4.LogEvent(ab_segment, name=B)",
                                            "analytics5.LogEvent(ab_segment, name=B)"}));
    // The waiter must drop its subscription when it finishes, or a later change would call into a
    // finished wait.
    EXPECT_EQ(manager->IsFetchTried().SubscriberCount(), 0u);
}

TEST_F(FirebaseWaiterTest, NoFetchWithinTheTimeOutOverlaysTheStoredDefaultsAndALateFetchOverlaysNothing)
{
    MakeReady();
    Start();
    // 9.9 seconds stay just under the limit and the next 0.2 cross it at 10.1.
    world.StepSeconds(9.9f);
    EXPECT_FALSE(done);
    world.StepSeconds(0.2f);
    ASSERT_TRUE(done);
    // Ready, but nothing fetched yet: the authored values stay and are reported.
    EXPECT_EQ(ads->InterTimeoutAfterRV(), 20.f);
    EXPECT_EQ(recording.Entries(), Strings{"analytics4.LogEvent(remote_config_timeout)"});
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "[remote_config_issue]: "));
    EXPECT_TRUE(sdks.remoteConfig->exceptions.empty());

    recording.Clear();
    // The manager takes in the late values, but the waiter is finished and no longer copies them
    // into the ads settings, so these keep their values after the wait has ended.
    FetchWith(Outcome::Completed);
    EXPECT_EQ(ads->InterTimeoutAfterRV(), 20.f);
    EXPECT_TRUE(recording.Entries().empty());
    EXPECT_EQ(manager->GetConfig("ads_inter_timeout_after_rv"), "35") << "activated all the same";
}

TEST_F(FirebaseWaiterTest, ConsentNotGivenWhenTheWaiterStartsTimesOutWithoutChangingAnything)
{
    // Written before the manager is made again, since the one from the fixture's constructor was
    // made without these defaults. MakeReady is left out on purpose: the stored 35 must not reach
    // the settings.
    engine::Preferences::SetString("firebase_default_config", R"({"ads_inter_timeout_after_rv":"35.0"})");
    MakeManager();
    Start();
    world.StepSeconds(10.1f);
    ASSERT_TRUE(done);
    EXPECT_EQ(ads->InterTimeoutAfterRV(), 20.f) << "a manager that is not ready overlays nothing";
    EXPECT_EQ(recording.Entries(), Strings{"analytics4.LogEvent(remote_config_timeout)"});
    // The issue report is still logged, but with an empty parameter list, because nothing was
    // compared.
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "[remote_config_issue]: {\"applicationversion\":\"0.0.0\","
                                     "\"affectedparameters\":[]}"));
    EXPECT_EQ(engine::Preferences::GetString("firebase_default_config"),
              R"({"ads_inter_timeout_after_rv":"35.0"})")
        << "the stored defaults are saved unchanged";
}

TEST_F(FirebaseWaiterTest, DisabledRemoteConfigurationCompletesAtOnceAndDoesNothing)
{
    // Changed after the manager was made and before it becomes ready, so the option takes effect
    // although the manager already exists.
    options.m_isRemoteConfigEnable = false;
    MakeReady();
    Start();
    EXPECT_TRUE(done);
    EXPECT_TRUE(recording.Entries().empty());
    EXPECT_EQ(sdks.remoteConfig->calls,
              (Strings{"CheckAndFixDependenciesAsync", "DefaultApp", "GetTokenAsync"}))
        << "nothing is fetched";
}

// A dependency failure does not mark the fetch as tried, so nothing wakes the waiter and only its
// timer ends the wait, between 5 and 10.1 seconds. The caller's callback is not run either.
TEST_F(FirebaseWaiterTest, ADependencyFailureLeavesTheManagerNotReadyAndTheWaiterWaitsItsTimeOut)
{
    bool initialized = false;
    manager->CheckAndFixDependencies([&initialized] { initialized = true; });
    sdks.remoteConfig->AnswerDependencies(Status::UnavailableMissing);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                     "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(manager->IsReady());
    EXPECT_FALSE(manager->IsFetchTried().Value());
    EXPECT_FALSE(initialized);
    Start();
    world.StepSeconds(5.f);
    EXPECT_FALSE(done);
    world.StepSeconds(5.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(recording.Entries(), Strings{"analytics4.LogEvent(remote_config_timeout)"});
}

// Here the dependencies are fine and getting the application throws. Unlike a dependency failure,
// this ends the wait without a single step of the world, and the token request is never reached.
TEST_F(FirebaseWaiterTest, AnApplicationFailureEndsTheWaitAtOnceAsATimeOut)
{
    sdks.remoteConfig->appThrows = true;
    manager->CheckAndFixDependencies(nullptr);
    Start();
    EXPECT_FALSE(done);
    sdks.remoteConfig->AnswerDependencies(Status::Available);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Error occured while try get FirebaseApp. See console for details"));
    EXPECT_FALSE(manager->IsReady());
    EXPECT_TRUE(done);
    EXPECT_EQ(recording.Entries(), Strings{"analytics4.LogEvent(remote_config_timeout)"});
    EXPECT_EQ(sdks.remoteConfig->calls, (Strings{"CheckAndFixDependenciesAsync", "DefaultApp"}));
}

// Both outcomes end the wait, but only the faulted one leaves IsFetched false, and that flag
// decides between the time-out event and the received event.
TEST_F(FirebaseWaiterTest, AFaultedFetchCountsAsATimeOutAndACancelledOneAsFetched)
{
    MakeReady();
    Start();
    FetchWith(Outcome::Faulted);
    EXPECT_TRUE(done);
    EXPECT_FALSE(manager->IsFetched().Value());
    EXPECT_EQ(recording.Entries().front(), "analytics4.LogEvent(remote_config_timeout)");

    // The second half reuses the fixture, so the flag and the log are cleared and a new manager is
    // made; otherwise the first outcome would satisfy the checks.
    done = false;
    recording.Clear();
    MakeManager();
    MakeReady();
    Start();
    FetchWith(Outcome::Cancelled);
    EXPECT_TRUE(done);
    EXPECT_TRUE(manager->IsFetched().Value());
    EXPECT_EQ(recording.Entries().front(), "analytics4.LogEvent(remote_config_received)")
        << "nothing new came with the cancelled fetch, so every field is an issue";
}

// The same two values as in FetchWith but no group_id: the applied event is still sent and both
// segment events disappear.
TEST_F(FirebaseWaiterTest, WithoutAGroupThereIsNoSegmentEvent)
{
    MakeReady();
    sdks.remoteConfig->AnswerFetch(
        Outcome::Completed, {{"ads_inter_timeout_after_rv", "35"}, {"ads_inter_timeout_after_inter", "40"}});
    Start();
    EXPECT_EQ(recording.Entries(), Strings{"analytics4.LogEvent(remote_config_applied)"});
}

// Raising the sharing value alone contacts nothing; accepting the privacy policy is what starts
// the dependency check. The rest follows from its answer, in the order application, token, fetch.
TEST_F(FirebaseWaiterTest, TheChainStartsFromTheFirebaseClientOnThePrivacyPolicyNotice)
{
    Velmar::FirebaseAnalytics client;
    client.Initialize(nullptr);
    GDPR::GdprController::ShareAnalyticsDataValueSet().Raise(true);
    EXPECT_TRUE(sdks.remoteConfig->calls.empty()) << "nothing contacts the service before consent";
    GDPR::GdprController::PrivacyPolicyAccepted().Raise();
    sdks.remoteConfig->AnswerDependencies(Status::Available);
    EXPECT_TRUE(client.Ready());
    EXPECT_EQ(sdks.firebase->Calls(), Strings{"SetAnalyticsCollectionEnabled(True)"});
    EXPECT_EQ(sdks.remoteConfig->calls,
              (Strings{"CheckAndFixDependenciesAsync", "DefaultApp", "GetTokenAsync", "FetchAsync(0)"}));
}

} // namespace
