/*
 * Drives power-ups through a booted world: start, ticks, expiry, bonus, ads, saving, prestige and
 * a frozen game clock. Boot hands two power-ups to a manager and the manager to a World, whose
 * Boostrap connects them to the parameter nodes they write. End times are measured on the wall
 * clock while ticks run on game time; the fixture lets the wall clock follow the frame time, so
 * StepSeconds moves both. Storage, world caches and mediation are shared state, so they are reset
 * before and after each test.
 */
#include "economy/powerups/PowerUp.h"
#include "../EconomyTestSupport.h"
#include "core/CoreTestSupport.h"
#include "core/storage/BinaryDataStorage.h"
#include "core/threading/Executor.h"
#include "core/utils/TimeUtils.h"
#include "economy/declaring/Names.h"
#include "economy/declaring/Parameters.h"
#include "economy/powerups/PowerUpManager.h"
#include "economy/world/World.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "services/ads/Mediation.h"

#include <algorithm>

namespace
{
using namespace Velmar;

/// A booted world with a gold and a speed power-up on the virtual clock; the wall clock follows the
/// unscaled frame time from a fixed start.
class PowerUpTest : public economytest::EconomyTest
{
  protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // Set before the test touches storage, so that records land in this test's own temporary
        // folder.
        engine::Application::SetPersistentDataPath(folder.Path());
        BinaryDataStorage::ResetInstanceForTests();
        World::ResetCaches();
        Mediation::ResetForTests();
        engine::WallClock::SetLocalOffsetForTests(0);
        // The LL suffix makes the product 64 bits wide; this many seconds turned into ticks would
        // not fit in 32.
        engine::WallClock::SetUtcTicksForTests(1'700'000'000LL * engine::WallClock::TicksPerSecond);
        engine::WallClock::FollowVirtualClockForTests(true);
        world.MakeScene();
        // The Executor gets one frame step before Boot, so it is already in the scene when the
        // world starts.
        engine::SceneObject::Create("Executor")->AddComponent<Executor>();
        world.Step();
        Boot();
    }
    void TearDown() override
    {
        // The world goes first, while the manager it points at is still alive. The current-world
        // pointer is then cleared because Boot set it to an object this fixture owns.
        economy.reset();
        World::SetCurrent(nullptr);
        World::ResetCaches();
        Mediation::ResetForTests();
        BinaryDataStorage::ResetInstanceForTests();
    }

    static std::unique_ptr<PowerUp> MakePowerUp(const char* id, const char* name, double factor,
                                                const std::string& node)
    {
        auto p = std::make_unique<PowerUp>();
        p->id = id;
        p->name = name;
        p->factor = factor;
        p->duration = 30;
        p->parameter.name = node;
        return p;
    }

    /// A new world over the same storage (a restart when the storage was reset before).
    void Boot()
    {
        // The old world keeps a raw pointer to the manager, so it is destroyed before the manager
        // is replaced.
        economy.reset();
        gold = MakePowerUp("gold-id", "Gold", 2, Names::VideoGoldMultiplier);
        speed = MakePowerUp("speed-id", "Speed", 3, Names::VideoSpeedMultiplier);
        manager = std::make_unique<PowerUpManager>();
        manager->goldPowerUp = gold.get();
        manager->speedPowerUp = speed.get();
        economy = std::make_unique<World>();
        economy->powerUpManager = manager.get();
        World::SetCurrent(economy.get());
        economy->Boostrap();
        flags.clear();
        // Subscribing after Boostrap, with the list emptied, keeps boot notices out of flags. Only
        // gold is recorded; what speed does never shows up here.
        gold->OnChanged.Subscribe([this](PowerUp&, const std::string& flag) { flags.push_back(flag); });
    }

    double Now() const { return TimeUtils::CurrentSeconds(); }
    ParameterPtr Global(const std::string& name) { return (*economy->GetParameters())[name]; }
    long Count(const std::string& flag) const { return std::count(flags.begin(), flags.end(), flag); }

    coretest::TempFolder folder;
    // The manager and the world hold raw pointers to these objects. Members are destroyed in
    // reverse order, so the world goes before the manager and the manager before the power-ups.
    std::unique_ptr<PowerUp> gold;
    std::unique_ptr<PowerUp> speed;
    std::unique_ptr<PowerUpManager> manager;
    std::unique_ptr<World> economy;
    // What gold's OnChanged passed since the last Boot, in order: "state" for a start or stop,
    // "progress" for a tick.
    std::vector<std::string> flags;
};

TEST_F(PowerUpTest, ABoostRunsTicksAndEndsAtTheFirstTickAfterItsEnd)
{
    const ParameterPtr target = Global(Names::VideoGoldMultiplier);
    EXPECT_DOUBLE_EQ(target->Value(), 1) << "the valve starts closed";
    const double start = Now();
    gold->Activate(30);
    EXPECT_NEAR(gold->EndTime, start + 30, 1e-6);
    EXPECT_TRUE(gold->Activated);
    EXPECT_EQ(flags, std::vector<std::string>{"state"});
    EXPECT_DOUBLE_EQ(target->Value(), 2);

    world.StepSeconds(29.9f);
    EXPECT_TRUE(gold->Activated);
    // Ticks at 0.5, 1.0 and so on up to 29.5 s fit into 29.9 s, which makes 59.
    EXPECT_EQ(Count("progress"), 59) << "a progress notice every 0.5 s of game time";
    EXPECT_EQ(Count("state"), 1);

    // Brings the total to 30.8 s. The tick at 30 s may fall just before the end, so the step is
    // long enough to include the one at about 30.5 s.
    world.StepSeconds(0.9f);
    EXPECT_FALSE(gold->Activated);
    EXPECT_DOUBLE_EQ(gold->EndTime, 0);
    EXPECT_DOUBLE_EQ(target->Value(), 1) << "back to the default factor";
    ASSERT_GE(flags.size(), 2u);
    // The closing tick stops the boost before it sends its own progress notice, hence "state"
    // ahead of the last "progress".
    EXPECT_EQ((std::vector<std::string>(flags.end() - 2, flags.end())),
              (std::vector<std::string>{"state", "progress"}));
    const size_t after = flags.size();
    world.StepSeconds(2);
    EXPECT_EQ(flags.size(), after) << "the tick stopped with the boost";
}

TEST_F(PowerUpTest, TheTargetFollowsTheFactorAndItsBonusWhileRunning)
{
    auto bonus = economytest::Param("Bonus", 1.5);
    gold->SetBonusFactor(bonus);
    gold->Activate();
    // The factor 2 times the bonus 1.5 gives 3; raising the bonus to 2 gives 4 without a new
    // start.
    EXPECT_DOUBLE_EQ(Global(Names::VideoGoldMultiplier)->Value(), 3);
    bonus->SetValue(2);
    EXPECT_DOUBLE_EQ(Global(Names::VideoGoldMultiplier)->Value(), 4);
    EXPECT_DOUBLE_EQ(gold->FinalFactor(), 4);

    gold->Deactivate();
    EXPECT_DOUBLE_EQ(Global(Names::VideoGoldMultiplier)->Value(), 1);
    bonus->SetValue(3);
    EXPECT_DOUBLE_EQ(Global(Names::VideoGoldMultiplier)->Value(), 1) << "an idle boost leaves its node alone";

    // The bonus is still 3 from the change made while idle, so the given factor yields 5 * 3 = 15.
    gold->Activate(10, 5);
    EXPECT_DOUBLE_EQ(Global(Names::VideoGoldMultiplier)->Value(), 15)
        << "a given factor replaces the asset's";
}

TEST_F(PowerUpTest, ExtendEnsureAndARepeatedStart)
{
    gold->ExtendDuration(10);
    EXPECT_TRUE(gold->Activated) << "extending an idle boost starts it";
    EXPECT_NEAR(gold->Remaining(), 10, 1e-6);
    gold->ExtendDuration(10);
    EXPECT_NEAR(gold->Remaining(), 20, 1e-6);
    // EnsureRemaining sets the time left rather than a minimum: 20 s drops to 5 s here, and on an
    // idle boost it also starts the run.
    gold->EnsureRemaining(5);
    EXPECT_NEAR(gold->Remaining(), 5, 1e-6);

    const double end = gold->EndTime;
    // Starting a running boost is refused with an error, and the end time stays as it was.
    gold->Activate();
    EXPECT_DOUBLE_EQ(gold->EndTime, end);
    EXPECT_EQ(Errors(), std::vector<std::string>{"PowerUp Gold is activated"});

    gold->Deactivate();
    gold->Deactivate();
    // The two are the start made by the first ExtendDuration and the first Deactivate; changing
    // the time left and the refused start send no "state".
    EXPECT_EQ(Count("state"), 2) << "stopping an idle boost changes nothing";
    speed->EnsureRemaining(7);
    EXPECT_TRUE(speed->Activated);
    EXPECT_NEAR(speed->Remaining(), 7, 1e-6);
}

TEST_F(PowerUpTest, AnAdPausesTheRunningBoostsForItsLength)
{
    const double start = Now();
    gold->Activate(30);
    world.StepSeconds(10);
    Mediation::OnAdShown().Raise(Mediation::AdType::Rewarded);
    ASSERT_EQ(manager->Snapshot().size(), 1u) << "only the running power-up is noted";
    world.StepSeconds(30);
    Mediation::OnAdDismissed().Raise(Mediation::AdType::Rewarded);
    EXPECT_TRUE(gold->Activated) << "stopped during the ad, started again for its time left";
    // The ad came up after 10 s, with 20 s left. It closes at 40 s, and 40 + 20 gives 60, although
    // the boost would have ended at 30 without the pause.
    EXPECT_NEAR(gold->EndTime, start + 60, 0.1);
    EXPECT_TRUE(manager->Snapshot().empty());

    const double end = gold->EndTime;
    Mediation::OnAdDismissed().Raise(Mediation::AdType::Interstitial);
    EXPECT_DOUBLE_EQ(gold->EndTime, end) << "a dismissal without a snapshot does nothing";
}

TEST_F(PowerUpTest, StoredEndTimesResumeWhatIsLeftAtLaunch)
{
    gold->Activate(100);
    speed->Activate(5);
    ASSERT_TRUE(economy->Save());
    world.StepSeconds(10); // speed ends; its stored end lies in the past

    // Drops the storage instance but not its folder, so Boot loads what Save wrote, as a new
    // launch would. Gold had 100 s left at the save and 10 s have passed, which leaves 90.
    BinaryDataStorage::ResetInstanceForTests();
    Boot();
    EXPECT_TRUE(gold->Activated);
    EXPECT_NEAR(gold->Remaining(), 90, 0.1);
    EXPECT_DOUBLE_EQ(Global(Names::VideoGoldMultiplier)->Value(), 2);
    EXPECT_FALSE(speed->Activated);
    EXPECT_LT(speed->EndTime, Now()) << "a past end is kept but not resumed";
    EXPECT_DOUBLE_EQ(Global(Names::VideoSpeedMultiplier)->Value(), 1);
}

TEST_F(PowerUpTest, PrestigeStopsTheBoostsAndForgetsTheirRecords)
{
    gold->Activate(50);
    // Binding a record sets the end time without starting the boost. That gives the idle speed a
    // non-zero end, so a Prestige that wiped it would be noticed.
    auto past = std::make_shared<PowerUp::Data>();
    past->endTime = Now() - 5;
    speed->BindPersistentData(past);
    manager->Save();
    ASSERT_TRUE(BinaryDataStorage::Instance().HasData("gold-id"));

    manager->Prestige();
    EXPECT_FALSE(gold->Activated);
    EXPECT_DOUBLE_EQ(gold->EndTime, 0);
    EXPECT_DOUBLE_EQ(speed->EndTime, past->endTime) << "an idle one keeps its end time";
    EXPECT_FALSE(BinaryDataStorage::Instance().HasData("gold-id"));
    EXPECT_FALSE(BinaryDataStorage::Instance().HasData("speed-id"));
}

TEST_F(PowerUpTest, RemainingTextAndAFrozenGameClock)
{
    struct Row
    {
        double seconds;
        const char* text;
    };
    EXPECT_EQ(gold->RemainingString(), "00:00") << "idle";
    // 125 s is 2 min 5 s; 3725 s is one hour more, and the text then gains an hour part.
    for (const Row& row : std::vector<Row>{{125, "02:05"}, {3725, "01:02:05"}})
    {
        gold->EnsureRemaining(row.seconds);
        EXPECT_EQ(gold->RemainingString(), row.text);
    }
    gold->EnsureRemaining(1);

    // The wall clock keeps following unscaled time, so these 3 s take Remaining from 1 to about -2
    // while the tick stands still.
    engine::Time::SetTimeScale(0);
    world.StepSeconds(3);
    EXPECT_TRUE(gold->Activated) << "no tick runs while game time is frozen";
    EXPECT_LT(gold->Remaining(), 0);
    engine::Time::SetTimeScale(1);
    // 0.6 s is just longer than the 0.5 s tick period, so one tick is sure to run.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(gold->Activated) << "the first tick after the freeze ends it";
}

TEST_F(PowerUpTest, APowerUpWithoutItsNodeStaysIdle)
{
    engine::ConsoleCapture capture;
    auto stray = MakePowerUp("stray-id", "Stray", 2, "NoSuchNode");
    manager->powerPowerUp = stray.get();
    auto record = std::make_shared<PowerUp::Data>();
    // An end 100 s ahead would make a boost with a node resume at boot, so the check after
    // Boostrap covers resuming as well as starting.
    record->endTime = Now() + 100;
    BinaryDataStorage::Instance().Set("stray-id", StorageValue(record));
    economy->Boostrap();
    const std::vector<std::string> errors = capture.Texts(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "PowerUp Stray: the global set has no parameter NoSuchNode; it stays idle");
    EXPECT_FALSE(stray->Activated) << "resume";

    stray->Activate();
    stray->ExtendDuration(5);
    // An ad shown and dismissed is another way to start a boost, and it must not start this one
    // either.
    Mediation::OnAdShown().Raise(Mediation::AdType::Rewarded);
    Mediation::OnAdDismissed().Raise(Mediation::AdType::Rewarded);
    EXPECT_FALSE(stray->Activated);
    world.StepSeconds(1);
    EXPECT_FALSE(stray->Activated);
    // stray is a local and dies with this test body, while the manager lives on into TearDown, so
    // its pointer is cleared.
    manager->powerPowerUp = nullptr;
}
} // namespace
