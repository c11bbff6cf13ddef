/*
 * Tests upgrade tracks through CurveUpgradable: pricing, upgrading, events, the shared cost
 * reducer and stored levels. The fixture gives raw track pointers to a manager and the manager to
 * a World, and Boostrap then injects the reducer node, loads the levels and writes track values to
 * their nodes. Tests that skip Boostrap work on a track that still has its own default reducer. A
 * restart is played by resetting the storage and world caches and building new objects over the
 * same folder.
 */
#include "../EconomyTestSupport.h"
#include "core/CoreTestSupport.h"
#include "core/storage/BinaryDataStorage.h"
#include "economy/declaring/Names.h"
#include "economy/declaring/Parameters.h"
#include "economy/upgradables/CurveUpgradable.h"
#include "economy/upgradables/UpgradableManager.h"
#include "economy/world/World.h"
#include "engine/platform/Application.h"

#include <stdexcept>

namespace
{
using namespace Velmar;

/// A record of some other kind, stored where a track's record should be.
class ForeignRecord : public AbstractPersistentData
{
  public:
    std::string ClassName() const override { return "Test.ForeignRecord"; }
    // With no fields to write and none accepted, the kind of the record is all that a track can
    // object to.
    std::vector<Field> GetFields() const override { return {}; }
    bool SetField(std::string_view, const StorageValue&) override { return false; }
};

/// A world over fresh storage with a money track (also listed) and a speed track writing "Speed".
class UpgradableTest : public economytest::EconomyTest
{
  protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        engine::Application::SetPersistentDataPath(folder.Path());
        BinaryDataStorage::ResetInstanceForTests();
        World::ResetCaches();
        MakeWorld();
    }
    void TearDown() override
    {
        // Cleared before the fixture's members, the world among them, are destroyed.
        World::SetCurrent(nullptr);
        World::ResetCaches();
        BinaryDataStorage::ResetInstanceForTests();
    }

    void MakeWorld()
    {
        money = std::make_unique<CurveUpgradable>();
        money->id = "money-track";
        speed = std::make_unique<CurveUpgradable>();
        speed->id = "speed-track";
        speed->parameter.name = Names::VideoSpeedMultiplier;
        // Base 1 and step 0.5 give the value 1 at level 0 and 1.5 at level 1.
        speed->m_baseValue = 1;
        speed->m_valueStep = 0.5;
        manager = std::make_unique<UpgradableManager>();
        manager->moneyUpgrader = money.get();
        // money sits in its own slot and in this list, so AllTracks has a duplicate to drop.
        manager->Upgradables = {money.get(), speed.get()};
        world = std::make_unique<World>();
        world->upgradableManager = manager.get();
        World::SetCurrent(world.get());
    }

    ParameterPtr Global(const std::string& name) { return (*world->GetParameters())[name]; }

    coretest::TempFolder folder;
    std::unique_ptr<CurveUpgradable> money;
    std::unique_ptr<CurveUpgradable> speed;
    std::unique_ptr<UpgradableManager> manager;
    // Hides the inherited member of the same name, which other fixtures use to step frames. It is
    // declared last so that it is destroyed before the manager and tracks it points at.
    std::unique_ptr<World> world;
};

TEST_F(UpgradableTest, BootInjectsTheGlobalCostReducerIntoEveryTrackOnce)
{
    // Before boot a track has a reducer of its own, so it can be priced without a world; Boostrap
    // swaps it for the global node.
    const ParameterPtr own = money->CostReduceParameter();
    EXPECT_EQ(own->Name(), "Default Cost Reducer");
    world->Boostrap();
    EXPECT_EQ(manager->AllTracks(), (std::vector<Upgradable*>{money.get(), speed.get()}));
    EXPECT_EQ(money->CostReduceParameter(), Global(Names::CostReducer));
    EXPECT_EQ(speed->CostReduceParameter(), Global(Names::CostReducer));
    EXPECT_EQ(money->Manager(), manager.get());
    EXPECT_EQ(manager->GetWorld(), world.get());
    EXPECT_EQ(manager->Storage(), &BinaryDataStorage::Instance());
    EXPECT_DOUBLE_EQ(Global(Names::VideoSpeedMultiplier)->Value(), 1)
        << "loading writes each track's value once";
}

TEST_F(UpgradableTest, PricesFollowTheReducerCountedAtMostOnce)
{
    world->Boostrap();
    money->SetCurrentLevel(2);
    // The cost starts at 10 and grows by 15% a level, so level 2 costs 13.225.
    const double cost = 10 * 1.15 * 1.15;
    struct Row
    {
        double reducer;
        double price;
    };
    // The price is the cost times one minus the reducer, with the reducer capped at 1: 0.25 leaves
    // 9.91875, while 1.5 gives 0 and not a negative price. GetCost leaves the reducer out.
    for (const Row& row : std::vector<Row>{{0, cost}, {0.25, 0.75 * cost}, {1, 0}, {1.5, 0}})
    {
        SCOPED_TRACE(row.reducer);
        Global(Names::CostReducer)->SetValue(row.reducer);
        EXPECT_NEAR(money->Price(), row.price, 1e-9);
        EXPECT_NEAR(money->GetCost(), cost, 1e-9);
    }
}

TEST_F(UpgradableTest, UpgradeTakesThePriceThenBindsAndAnnouncesUpgradeBeforeChange)
{
    world->Boostrap();
    std::vector<std::string> events;
    speed->OnUpgraded.Subscribe([&](Upgradable&) { events.push_back("upgraded"); });
    speed->OnChanged.Subscribe([&](Upgradable&) { events.push_back("changed"); });
    // Raises neither event, or the exact list checked below would be longer. The reducer change is
    // silent too, since the track has not been woken.
    speed->SetCurrentLevel(5);
    Global(Names::CostReducer)->SetValue(0.5);

    EXPECT_TRUE(speed->CanUpgrade(speed->Price()));
    EXPECT_FALSE(speed->CanUpgrade(speed->Price() - 0.01));
    // Upgrade returns the price of the level it leaves, not of the one it reaches. Naming level 5
    // keeps the comparison right whichever argument is evaluated first.
    EXPECT_DOUBLE_EQ(speed->Upgrade(), speed->GetEffectiveCost(5));
    EXPECT_EQ(speed->CurrentLevel(), 6);
    EXPECT_EQ(speed->NextLevel(), 7);
    EXPECT_DOUBLE_EQ(Global(Names::VideoSpeedMultiplier)->Value(), speed->GetValue(6));
    EXPECT_EQ(events, (std::vector<std::string>{"upgraded", "changed"}));

    events.clear();
    // Reset goes back to level 0 and Prestige to level 1. Both write the node again and raise the
    // change event, but not the upgrade one.
    speed->Reset();
    EXPECT_EQ(speed->CurrentLevel(), 0);
    EXPECT_DOUBLE_EQ(Global(Names::VideoSpeedMultiplier)->Value(), 1);
    speed->Prestige();
    EXPECT_EQ(speed->CurrentLevel(), 1);
    EXPECT_DOUBLE_EQ(Global(Names::VideoSpeedMultiplier)->Value(), 1.5);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed"}));

    money->Upgrade();
    EXPECT_EQ(money->CurrentLevel(), 1) << "a track that names no node upgrades all the same";
}

TEST_F(UpgradableTest, AMaxedTrackCostsNothingAndUpgradesNoFurther)
{
    // One counter serves both events, because neither may fire in this test.
    int events = 0;
    money->OnChanged.Subscribe([&](Upgradable&) { ++events; });
    money->OnUpgraded.Subscribe([&](Upgradable&) { ++events; });
    // 100 is the top level of a track with default settings.
    money->SetCurrentLevel(100);
    EXPECT_TRUE(money->MaxUpgraded());
    EXPECT_DOUBLE_EQ(money->Price(), 0);
    EXPECT_DOUBLE_EQ(money->GetCost(), 0);
    EXPECT_FALSE(money->CanUpgrade(1e6));
    EXPECT_DOUBLE_EQ(money->Upgrade(), 0);
    EXPECT_EQ(money->CurrentLevel(), 100);
    // -1 stands for "no next level".
    EXPECT_EQ(money->NextLevel(), -1);
    EXPECT_EQ(events, 0);
}

TEST_F(UpgradableTest, StoredLevelsAreClampedAndOtherRecordsRefused)
{
    struct Row
    {
        int stored;
        int level;
    };
    // Levels outside 0 to 100 are pulled to the nearer bound: 150 becomes 100 and -3 becomes 0.
    for (const Row& row : std::vector<Row>{{150, 100}, {-3, 0}, {42, 42}})
    {
        auto record = std::make_shared<Upgradable::PersistentData>();
        record->currentLevel = row.stored;
        int events = 0;
        const auto token = money->OnChanged.Subscribe([&](Upgradable&) { ++events; });
        money->BindPersistentData(record);
        EXPECT_EQ(money->CurrentLevel(), row.level);
        EXPECT_EQ(events, 0);
        // The handler holds a reference to this pass's own events counter, so it must be removed
        // before the pass ends.
        money->OnChanged.Unsubscribe(token);
    }
    EXPECT_EQ(money->GetPersistentData()->ToString(), "[currentLevel=42]");
    // The refusal comes before anything is replaced, so the track keeps its level of 42.
    EXPECT_THROW(money->BindPersistentData(std::make_shared<ForeignRecord>()), std::invalid_argument);
    EXPECT_EQ(money->CurrentLevel(), 42);
}

TEST_F(UpgradableTest, TheReducerIsHeardOnlyAfterWakeup)
{
    world->Boostrap();
    int changes = 0;
    money->OnChanged.Subscribe([&](Upgradable&) { ++changes; });
    Global(Names::CostReducer)->SetValue(0.1);
    EXPECT_EQ(changes, 0);
    // Boostrap injected the reducer but did not make the track listen to it; Wakeup does, and it
    // also lifts the new track from level 0 to 1.
    money->Wakeup();
    EXPECT_EQ(money->CurrentLevel(), 1);
    Global(Names::CostReducer)->SetValue(0.2);
    EXPECT_EQ(changes, 1);
}

TEST_F(UpgradableTest, LevelsSurviveARestartAndAForeignRecordIsSkipped)
{
    world->Boostrap();
    money->Upgrade();
    money->Upgrade();
    speed->SetCurrentLevel(3);
    ASSERT_TRUE(world->Save());

    BinaryDataStorage::ResetInstanceForTests();
    World::ResetCaches();
    MakeWorld();
    // Overwrites the saved level 3 before boot. The track then stays at level 0 with one error,
    // and money still loads beside it.
    BinaryDataStorage::Instance().Set("speed-track", StorageValue(std::make_shared<ForeignRecord>()));
    world->Boostrap();
    EXPECT_EQ(money->CurrentLevel(), 2);
    EXPECT_EQ(speed->CurrentLevel(), 0);
    ASSERT_EQ(Errors().size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(Errors()[0].rfind("World: the stored record of track speed-track is skipped", 0), 0u)
        << Errors()[0];
}
} // namespace
