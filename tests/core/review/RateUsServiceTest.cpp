/*
 * Exercises RateUsService::TryShowRateUs and the review flow it starts. A call goes ahead when the
 * level has reached the threshold, the network is reachable and the shown flag is still false; it
 * then sets the flag and makes the request at once, and the launch follows as the world steps. The
 * save store, the game values and the review counters are static, so the fixture resets them on
 * both sides of a test. Tests set level, flag and connection first, call the service, then step
 * the world before the final counts.
 */
#include "core/review/RateUsService.h"

#include "core/save/DataStoreAge.h"
#include "core/state/GameData.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformTestFolder.h"
#include "engine/store/InAppReview.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace
{
class RateUsServiceTest : public ::testing::Test
{
  protected:
    // The members are built before this body runs, so the folder already exists when the data path
    // is pointed at it. The path is set before game values are touched, which keeps loads and
    // saves inside the test's own folder.
    RateUsServiceTest()
    {
        engine::Application::SetPersistentDataPath(m_folder.Path());
        DataStoreAge::ResetForTests();
        GameData::ResetForTests();
        engine::InAppReview::ResetForTests();
        world.MakeScene();
        service = engine::SceneObject::Create("RateUs")->AddComponent<RateUsService>();
    }
    // Runs before the members are destroyed, so the static state is cleared while the world and
    // the folder still exist.
    ~RateUsServiceTest() override
    {
        engine::InAppReview::ResetForTests();
        DataStoreAge::ResetForTests();
        GameData::ResetForTests();
    }
    void SetOnline(bool online)
    {
        engine::Application::SetInternetReachability(online
                                                         ? engine::NetworkReachability::ReachableViaLocalArea
                                                         : engine::NetworkReachability::NotReachable);
    }

    engine::testing::PlatformTestFolder m_folder;
    engine::testing::World world;
    RateUsService* service = nullptr;
};

// One case of the decision: the first three fields are set up before the call, the last two are
// the request count and flag wanted after it.
struct TriggerRow
{
    int level;
    bool online;
    bool shownBefore;
    int expectedRequests;
    bool expectedShown;
};

TEST_F(RateUsServiceTest, AsksOnlyAtTheThresholdOnlineAndOnce)
{
    const TriggerRow rows[] = {
        {1, true, false, 0, false},  // below the default threshold 2
        {2, true, false, 1, true},   // at the threshold
        {5, false, false, 0, false}, // offline: the flag stays false
        {5, true, true, 0, true},    // already asked
    };
    for (const TriggerRow& row : rows)
    {
        SCOPED_TRACE(row.level);
        // Counts restart for each row; otherwise the request made by the level 2 row would also
        // show up in the two rows after it, which expect none.
        engine::InAppReview::ResetForTests();
        GameData::LeveIndex()->SetValue(row.level);
        GameData::RateUsShown()->SetValue(row.shownBefore);
        SetOnline(row.online);
        service->TryShowRateUs();
        // Checked before any step, because the flag must change inside the call itself and not
        // when the flow ends.
        EXPECT_EQ(GameData::RateUsShown()->Value(), row.expectedShown);
        world.Step(3);
        EXPECT_EQ(engine::InAppReview::RequestCount(), row.expectedRequests);
    }
}

TEST_F(RateUsServiceTest, FlagIsSetBeforeTheFlowEndsAndLaterCallsDoNothing)
{
    GameData::LeveIndex()->SetValue(2);
    SetOnline(true);
    service->TryShowRateUs();
    EXPECT_TRUE(GameData::RateUsShown()->Value());
    EXPECT_EQ(engine::InAppReview::RequestCount(), 1);
    // Gives the flow time to reach the launch. The second call and the steps after it would then
    // expose a second request or launch.
    world.Step(4);
    service->TryShowRateUs();
    world.Step(4);
    EXPECT_EQ(engine::InAppReview::RequestCount(), 1);
    EXPECT_EQ(engine::InAppReview::LaunchCount(), 1);
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"ANDROID_REVIEW RequestReviewFlow success!",
                                        "ANDROID_REVIEW LaunchReviewFlow success!"}));
}

// Level 5 is above the threshold, so only the connection holds the first call back. As that call
// leaves the flag false, the same service can still ask later.
TEST_F(RateUsServiceTest, OfflineTriesAgainAtTheNextPolishEnd)
{
    GameData::LeveIndex()->SetValue(5);
    SetOnline(false);
    service->TryShowRateUs();
    world.Step(2);
    EXPECT_EQ(engine::InAppReview::RequestCount(), 0);
    SetOnline(true);
    service->TryShowRateUs();
    world.Step(3);
    EXPECT_EQ(engine::InAppReview::RequestCount(), 1);
}

// The outcomes scripted for the two stages, the only error line expected, and the launches
// counted. A failed request never reaches the launch (0), while a failed launch still counts as
// one (1).
struct FailureRow
{
    engine::ReviewErrorCode request;
    engine::ReviewErrorCode launch;
    const char* line;
    int launches;
};

TEST_F(RateUsServiceTest, ServiceFailuresAreLoggedAndNeverRetried)
{
    const FailureRow rows[] = {
        {engine::ReviewErrorCode::StoreNotFound, engine::ReviewErrorCode::NoError,
         "ANDROID_REVIEW RequestReviewFlow completed with error: StoreNotFound", 0},
        {engine::ReviewErrorCode::NoError, engine::ReviewErrorCode::NetworkError,
         "ANDROID_REVIEW LaunchReviewFlow completed with error: NetworkError", 1},
    };
    for (const FailureRow& row : rows)
    {
        SCOPED_TRACE(row.line);
        engine::InAppReview::ResetForTests();
        world.Log().Clear();
        engine::InAppReview::SetRequestOutcome(row.request);
        engine::InAppReview::SetLaunchOutcome(row.launch);
        GameData::LeveIndex()->SetValue(3);
        // The previous row left the flag true, and with it set the call would do nothing.
        GameData::RateUsShown()->SetValue(false);
        SetOnline(true);
        service->TryShowRateUs();
        world.Step(4);
        EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error), std::vector<std::string>{row.line});
        EXPECT_EQ(engine::InAppReview::LaunchCount(), row.launches);
        // The flag stays true after a failure, and that is what stops later calls from asking
        // again.
        EXPECT_TRUE(GameData::RateUsShown()->Value());
    }
}

// The fixture has already made one service, so Current must move on to the newer one. The default
// threshold of 2 checked here is the one the trigger table relies on.
TEST_F(RateUsServiceTest, TheLatestServiceIsCurrent)
{
    auto* later = engine::SceneObject::Create("RateUs2")->AddComponent<RateUsService>();
    EXPECT_EQ(RateUsService::Current(), later);
    EXPECT_EQ(later->m_showRateUsAfterLevel, 2);
}
} // namespace
