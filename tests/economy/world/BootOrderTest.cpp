/*
 * Pins the order in which a World's Wakeup injects its managers, power-ups and tracks. Probed
 * wraps each of these types and adds a property tagged for injection; when the injector sets it,
 * SetProbe logs the object's name in the shared Reached list. The test wires a world out of order,
 * wakes it and compares the log. The list is static and has to be cleared around each test.
 */
#include "../EconomyTestSupport.h"
#include "core/CoreTestSupport.h"
#include "core/storage/BinaryDataStorage.h"
#include "economy/declaring/Names.h"
#include "economy/declaring/ParameterMarks.h"
#include "economy/declaring/Parameters.h"
#include "economy/powerups/PowerUp.h"
#include "economy/powerups/PowerUpManager.h"
#include "economy/upgradables/CurveUpgradable.h"
#include "economy/upgradables/UpgradableManager.h"
#include "economy/world/World.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "services/ads/Mediation.h"

namespace
{
using namespace Velmar;

/// Where each injected object says it was reached, in order.
std::vector<std::string>& Reached()
{
    static std::vector<std::string> reached;
    return reached;
}

/// Adds an injected probe property to a world object, so a boot shows whom it injects and when.
template <typename Base> class Probed : public Base
{
  public:
    ParameterPtr Probe() const { return m_probe; }
    void SetProbe(ParameterPtr node)
    {
        m_probe = std::move(node);
        // A second injection of the same object would add its name again, which is how the test
        // proves "once". The this-> is required because Name comes from a base that depends on the
        // template parameter.
        Reached().push_back(this->Name());
    }
    static void RegisterFields(engine::TypeBuilder<Probed>& t)
    {
        // The tag names the node that the injector hands to SetProbe.
        t.Property("Probe", &Probed::Probe, &Probed::SetProbe)
            .Tag(InjectParameterAttribute::TagName, {Names::VideoGoldMultiplier});
    }

  private:
    ParameterPtr m_probe;
};

class BootOrderTest : public economytest::EconomyTest
{
  protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The wrappers are registered before a test builds its world, since the injector learns of
        // Probe from RegisterFields.
        engine::TypeRegistry::Register<Probed<PowerUpManager>, PowerUpManager>("Test.ProbedPowerUpManager");
        engine::TypeRegistry::Register<Probed<UpgradableManager>, UpgradableManager>(
            "Test.ProbedUpgradableManager");
        engine::TypeRegistry::Register<Probed<PowerUp>, PowerUp>("Test.ProbedPowerUp");
        engine::TypeRegistry::Register<Probed<CurveUpgradable>, CurveUpgradable>("Test.ProbedTrack");
        engine::Application::SetPersistentDataPath(folder.Path());
        BinaryDataStorage::ResetInstanceForTests();
        World::ResetCaches();
        Reached().clear();
    }
    void TearDown() override
    {
        Reached().clear();
        World::ResetCaches();
        Mediation::ResetForTests();
        BinaryDataStorage::ResetInstanceForTests();
    }

    coretest::TempFolder folder;
};

TEST_F(BootOrderTest, TheWorldInjectsManagersThenPowerUpsThenTracksEachOnce)
{
    // Held by pointer, so the addresses given to the manager stay valid as the vector grows.
    std::vector<std::unique_ptr<Probed<PowerUp>>> boosts;
    for (const char* name : {"gold", "speed", "power", "cost"})
    {
        boosts.push_back(std::make_unique<Probed<PowerUp>>());
        boosts.back()->SetName(name);
        boosts.back()->parameter.name = Names::VideoSpeedMultiplier;
    }
    Probed<PowerUpManager> powerUps;
    powerUps.SetName("powerUpManager");
    // Listed out of order: the manager's order (gold, speed, power, cost) is what counts.
    powerUps.costPowerUp = boosts[3].get();
    powerUps.goldPowerUp = boosts[0].get();
    powerUps.powerPowerUp = boosts[2].get();
    powerUps.speedPowerUp = boosts[1].get();
    Probed<CurveUpgradable> money;
    money.SetName("money");
    Probed<CurveUpgradable> other;
    other.SetName("other");
    Probed<UpgradableManager> tracks;
    tracks.SetName("upgradableManager");
    tracks.moneyUpgrader = &money;
    // money is listed second here but expected first, because the manager takes moneyUpgrader
    // ahead of the list and then skips the duplicate.
    tracks.Upgradables = {&other, &money};
    // Declared after everything it points at, so it is destroyed first.
    World world;
    world.powerUpManager = &powerUps;
    world.upgradableManager = &tracks;
    Reached().clear();

    world.Wakeup();
    // Wakeup injects but does not start the world; the state moves to Operating only with Load.
    EXPECT_EQ(world.CurrentState(), World::State::None);
    EXPECT_EQ(Reached(), (std::vector<std::string>{"powerUpManager", "upgradableManager", "gold", "speed",
                                                   "power", "cost", "money", "other"}));
    const ParameterPtr gold = (*world.GetParameters())[Names::VideoGoldMultiplier];
    EXPECT_EQ(boosts[2]->Probe(), gold);
    EXPECT_EQ(other.CostReduceParameter(), (*world.GetParameters())[Names::CostReducer]);
    EXPECT_EQ(boosts[0]->Manager(), &powerUps) << "the power-up manager woke its power-ups";
    world.Load();
    EXPECT_EQ(world.CurrentState(), World::State::Operating);
}
} // namespace
