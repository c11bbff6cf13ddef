/*
 * Checks how the data providers of the economy turn model changes into announcements for bound
 * interface elements. The fixture wires one gold power-up and one money track into a current
 * world, and each test builds providers over it and then changes the model directly or through a
 * view. A recorder collects the flag bits in order, so the tests can compare whole sequences,
 * including what happens on enabling. The last test covers views whose selection or world can't be
 * found.
 */
#include "../EconomyTestSupport.h"
#include "core/CoreTestSupport.h"
#include "core/binding/DataBinder.h"
#include "core/storage/BinaryDataStorage.h"
#include "core/threading/Executor.h"
#include "economy/declaring/Names.h"
#include "economy/powerups/PowerUp.h"
#include "economy/powerups/PowerUpManager.h"
#include "economy/powerups/PowerUpView.h"
#include "economy/upgradables/CurveUpgradable.h"
#include "economy/upgradables/UpgradableManager.h"
#include "economy/upgradables/UpgradableView.h"
#include "economy/world/World.h"
#include "economy/world/WorldDataProvider.h"
#include "engine/content/Content.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/time/WallClock.h"
#include "services/ads/Mediation.h"

namespace
{
using namespace Velmar;

/// Records what a provider announces: the filter bits and whether the data is the expected object.
struct Announcements
{
    // Both lists grow by one entry per announcement, so the same index in each describes the same
    // call.
    std::vector<int> bits;
    std::vector<uint64_t> data;
    // The callback captures this object, so it must stay in place for as long as an attached
    // provider can announce. Several providers may share one recorder; their calls then mix in the
    // order they arrive.
    void Attach(IDataProvider& provider)
    {
        provider.SubscribeDataChanged(
            [this](IDataProvider*, int flags, const engine::Value& value)
            {
                bits.push_back(flags);
                const auto* ref = value.Get<engine::Value::ObjectRef>();
                // A value that isn't an object reference is recorded as 0 instead of being
                // dropped, which keeps the two lists the same length.
                data.push_back(ref ? ref->id : 0);
            });
    }
};

/// A booted world with a gold power-up and a money track; providers are built inside a construction
/// so their selection is set before they are enabled.
class EconomyViewsTest : public economytest::EconomyTest
{
  protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The path is set before the storage instance is reset, so that the next instance starts
        // out in this test's own folder.
        engine::Application::SetPersistentDataPath(folder.Path());
        BinaryDataStorage::ResetInstanceForTests();
        World::ResetCaches();
        Mediation::ResetForTests();
        engine::WallClock::SetUtcTicksForTests(1'700'000'000LL * engine::WallClock::TicksPerSecond);
        // From here stepping the test world moves the wall clock too, so a time-based power-up
        // sees the same time however fast the test runs.
        engine::WallClock::FollowVirtualClockForTests(true);
        world.MakeScene();
        engine::SceneObject::Create("Executor")->AddComponent<Executor>();
        world.Step();

        gold = std::make_unique<PowerUp>();
        gold->name = "Gold";
        gold->factor = 2;
        gold->parameter.name = Names::VideoGoldMultiplier;
        powerUps = std::make_unique<PowerUpManager>();
        // The managers and the world get plain pointers to parts the fixture owns. The members are
        // declared parts first, so destruction in reverse order removes the users before what they
        // point to.
        powerUps->goldPowerUp = gold.get();
        money = std::make_unique<CurveUpgradable>();
        tracks = std::make_unique<UpgradableManager>();
        tracks->moneyUpgrader = money.get();
        economy = std::make_unique<World>();
        economy->powerUpManager = powerUps.get();
        economy->upgradableManager = tracks.get();
        World::SetCurrent(economy.get());
        economy->Boostrap();
    }
    void TearDown() override
    {
        // The current world is cleared before the object is destroyed, so the global pointer
        // doesn't outlive it.
        World::SetCurrent(nullptr);
        economy.reset();
        // The caches are static: without this the next test could read the level and XP left by
        // this one.
        World::ResetCaches();
        Mediation::ResetForTests();
        BinaryDataStorage::ResetInstanceForTests();
    }

    // Builds a provider in the order the tests rely on: create, set the selection, attach the
    // recorder, and only then let the construction end. Enabling waits for that end, so the
    // announcement a view makes on being enabled is already recorded. Without a configure function
    // the provider keeps its default fields.
    template <typename T> T* Make(const std::function<void(T&)>& configure = nullptr)
    {
        engine::SceneObject::BeginConstruction();
        T* view = engine::SceneObject::Create("View")->AddComponent<T>();
        if (configure)
            configure(*view);
        announcements.Attach(*view);
        engine::SceneObject::EndConstruction();
        return view;
    }

    coretest::TempFolder folder;
    std::unique_ptr<PowerUp> gold;
    std::unique_ptr<PowerUpManager> powerUps;
    std::unique_ptr<CurveUpgradable> money;
    std::unique_ptr<UpgradableManager> tracks;
    std::unique_ptr<World> economy;
    Announcements announcements;
};

TEST_F(EconomyViewsTest, TheWorldProviderAnnouncesEachCurrencyWithItsBit)
{
    auto* provider = Make<WorldDataProvider>();
    EXPECT_TRUE(announcements.bits.empty()) << "enabling announces nothing";
    economy->AddGold(5);
    economy->AddDiamond(1);
    economy->LevelUp();
    economy->AddXp(3);
    // Each bit follows the position of its name in the filter list: gold is 1 << 0, diamond 1 <<
    // 1, level 1 << 2 and xp 1 << 3. The fifth filter, "others", isn't raised by these calls.
    EXPECT_EQ(announcements.bits, (std::vector<int>{1, 2, 4, 8}));
    EXPECT_EQ(announcements.data, std::vector<uint64_t>(4, economy->InstanceId()));
    EXPECT_EQ(provider->BindingFilters(),
              (std::vector<std::string>{"gold", "diamond", "level", "xp", "others"}));

    provider->SetEnabled(false);
    economy->AddGold(5);
    // The count stays at four although the gold did change, so a disabled provider no longer
    // passes on world changes.
    EXPECT_EQ(announcements.bits.size(), 4u);
}

TEST_F(EconomyViewsTest, APowerUpViewIsToldEverythingOnceThenEachChange)
{
    // The power-up is already running when the view is built, so the view must pick up existing
    // state, which it does with one announcement of all flags.
    gold->Activate(30);
    auto* view = Make<PowerUpView>([](PowerUpView& v) { v.powerUp.name = "VideoGold"; });
    EXPECT_EQ(announcements.bits, std::vector<int>{DataBinder::FlagAll});
    EXPECT_EQ(announcements.data.back(), view->InstanceId());
    world.StepSeconds(1.1f);
    EXPECT_EQ(announcements.bits, (std::vector<int>{DataBinder::FlagAll, 2, 2})) << "progress on every tick";
    view->Deactivate();
    EXPECT_EQ(announcements.bits.back(), 1) << "state";
    view->Activate();
    EXPECT_TRUE(gold->Activated);

    view->SetEnabled(false);
    world.StepSeconds(1);
    // Five entries are the first one for all flags, two for progress, one for deactivating and one
    // for activating. The second that passes while the view is disabled adds none.
    EXPECT_EQ(announcements.bits.size(), 5u);
}

TEST_F(EconomyViewsTest, AnUpgradableViewHearsUpgradeThenChange)
{
    Make<UpgradableView>([](UpgradableView& v) { v.upgrader.name = "Money"; });
    money->Upgrade();
    money->Reset();
    money->Prestige();
    // The upgrade gives two entries, 2 for the upgrade itself and then 1 for the change; the reset
    // and the prestige give a 1 each.
    EXPECT_EQ(announcements.bits, (std::vector<int>{DataBinder::FlagAll, 2, 1, 1, 1}));
}

TEST_F(EconomyViewsTest, ViewsWithoutTheirSelectionStayInert)
{
    Make<PowerUpView>([](PowerUpView& v) { v.powerUp.name = "Nope"; });
    Make<UpgradableView>([](UpgradableView& v) { v.upgrader.name = "Nope"; });
    gold->Activate(10);
    money->Upgrade();
    world.StepSeconds(1);
    EXPECT_TRUE(announcements.bits.empty());
    // No listener was added to the power-up, so the silence comes from a missing subscription and
    // not from a filter.
    EXPECT_EQ(gold->OnChanged.Count(), 0u);

    // No world at all: neither assigned nor among the resources.
    const std::string root = engine::Content::Root();
    // The temporary folder holds no world resource, so the lookup that would otherwise load one
    // finds nothing either. The old root is put back at the end because it is global.
    engine::Content::SetRoot(folder.Path());
    World::SetCurrent(nullptr);
    economy.reset();
    Make<WorldDataProvider>();
    Make<PowerUpView>([](PowerUpView& v) { v.powerUp.name = "VideoGold"; });
    Make<UpgradableView>([](UpgradableView& v) { v.upgrader.name = "Money"; });
    EXPECT_TRUE(announcements.bits.empty()) << "no world: nothing to tell";
    engine::Content::SetRoot(root);
}
} // namespace
