/*
 * Boots the World that comes from the content folder, checks its wiring, then shows that gold,
 * track levels and a running boost survive a pause and a restart. World::Current() supplies the
 * world here instead of one built by hand, and the WorldSaver saves it when the engine pauses. A
 * restart unloads the assets and resets the storage and caches while the save folder stays, so
 * pointers taken before it must be fetched again.
 */
#include "../EconomyTestSupport.h"
#include "core/CoreTestSupport.h"
#include "core/storage/BinaryDataStorage.h"
#include "core/threading/Executor.h"
#include "economy/declaring/Names.h"
#include "economy/declaring/Parameters.h"
#include "economy/powerups/PowerUp.h"
#include "economy/powerups/PowerUpManager.h"
#include "economy/upgradables/Upgradable.h"
#include "economy/upgradables/UpgradableManager.h"
#include "economy/world/World.h"
#include "economy/world/WorldSaver.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/frame/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/time/WallClock.h"
#include "services/ads/Mediation.h"

namespace
{
using namespace Velmar;

/// The content's world over a fresh storage, on the virtual clock with the wall clock following it.
class EconomyRestartTest : public economytest::EconomyTest
{
  protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The content root is shared by the whole process, so the old one is kept for TearDown to
        // put back.
        previousRoot = engine::Content::Root();
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::Application::SetPersistentDataPath(folder.Path());
        BinaryDataStorage::ResetInstanceForTests();
        World::ResetCaches();
        Mediation::ResetForTests();
        engine::WallClock::SetLocalOffsetForTests(0);
        engine::WallClock::SetUtcTicksForTests(1'700'000'000LL * engine::WallClock::TicksPerSecond);
        engine::WallClock::FollowVirtualClockForTests(true);
        world.MakeScene();
        engine::SceneObject::Create("Executor")->AddComponent<Executor>();
        world.Step();
    }
    void TearDown() override
    {
        engine::Resources::UnloadAll();
        World::ResetCaches();
        Mediation::ResetForTests();
        BinaryDataStorage::ResetInstanceForTests();
        engine::Content::SetRoot(previousRoot);
    }

    /// A new process: the storage is read again from its file, the caches and loaded assets are gone.
    void Restart()
    {
        // Loaded assets carry levels and end times in memory. Unless they are unloaded, the checks
        // after a restart could pass without anything being read from storage.
        engine::Resources::UnloadAll();
        BinaryDataStorage::ResetInstanceForTests();
        World::ResetCaches();
    }

    coretest::TempFolder folder;
    std::string previousRoot;
};

TEST_F(EconomyRestartTest, TheContentWorldBootsWiredAsAuthored)
{
    World* economy = World::Current();
    ASSERT_NE(economy, nullptr);
    economy->Boostrap();
    EXPECT_EQ(economy->CurrentState(), World::State::Operating);
    PowerUpManager* powerUps = economy->GetPowerUpManager();
    UpgradableManager* tracks = economy->GetUpgradableManager();
    ASSERT_NE(powerUps, nullptr);
    ASSERT_NE(tracks, nullptr);
    ASSERT_EQ(powerUps->PowerUps().size(), 4u);
    ASSERT_NE(tracks->MoneyUpgrader(), nullptr);
    EXPECT_EQ(tracks->AllTracks().size(), 1u) << "the money track is also listed, and taken once";
    EXPECT_EQ(tracks->MoneyUpgrader()->CostReduceParameter(),
              (*economy->GetParameters())[Names::CostReducer]);

    const Parameters& set = *economy->GetParameters();
    EXPECT_EQ(powerUps->VideoPower()->Target(), set[Names::VideoSpeedMultiplier])
        << "a second boost of one node";
    powerUps->CostReducer()->Activate();
    EXPECT_DOUBLE_EQ(set[Names::CostReducer]->Value(), 0.25);
    // The track costs 10 at level 0, and a reducer of 0.25 leaves 7.5.
    EXPECT_NEAR(tracks->MoneyUpgrader()->Price(), 7.5, 1e-9);
    powerUps->CostReducer()->Deactivate();
    EXPECT_DOUBLE_EQ(set[Names::CostReducer]->Value(), 0) << "its default factor keeps prices whole";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(EconomyRestartTest, CurrenciesTrackLevelsAndBoostsSurviveAPauseAndARestart)
{
    World* economy = World::Current();
    economy->Boostrap();
    economy->AddGold(100);
    Upgradable* money = economy->GetUpgradableManager()->MoneyUpgrader();
    // Upgrade only returns the price; taking the gold is left to the caller. Here 100 - 10 leaves
    // 90.
    economy->SpendGold(money->Upgrade());
    EXPECT_DOUBLE_EQ(economy->Gold(), 90);
    PowerUp* gold = economy->GetPowerUpManager()->VideoGold();
    gold->Activate();
    world.StepSeconds(20);
    // Pausing is what saves; the test makes no Save call of its own. Unpausing lets the engine run
    // on.
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);

    Restart();
    World* again = World::Current();
    ASSERT_NE(again, nullptr);
    again->Boostrap();
    EXPECT_DOUBLE_EQ(again->Gold(), 90);
    EXPECT_EQ(again->Level(), 1);
    EXPECT_EQ(again->GetUpgradableManager()->MoneyUpgrader()->CurrentLevel(), 1);
    PowerUp* resumed = again->GetPowerUpManager()->VideoGold();
    EXPECT_TRUE(resumed->Activated);
    // 280 s left after 20 s of running means a full length of 300 s; the restart itself takes no
    // time on the virtual clock.
    EXPECT_NEAR(resumed->Remaining(), 280, 0.1) << "the boost resumes for the time left";
    EXPECT_DOUBLE_EQ((*again->GetParameters())[Names::VideoGoldMultiplier]->Value(), 2);
    // The saver must have moved on to the new world, or the next pause would save the one that was
    // unloaded.
    EXPECT_EQ(WorldSaver::Instance()->world.Get(), again) << "the pause now saves the new world";
}
} // namespace
