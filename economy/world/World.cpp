/*
 * Runs the economy of a world: it builds the parameter set, injects it into power-ups and tracks,
 * restores their records and saves them again. Start-up goes through Wakeup, Load and Launch in
 * that order, as loading writes values into nodes that waking creates. Gold, diamonds, level and
 * XP live in one shared storage, and their setters write there before they send a global event and
 * the world's own change event.
 */
#include "economy/world/World.h"
#include "economy/world/WorldSaver.h"

#include "core/events/EventDispatcher.h"
#include "core/storage/BinaryDataStorage.h"
#include "economy/declaring/BaseParameters.h"
#include "economy/declaring/Parameters.h"
#include "economy/powerups/PowerUp.h"
#include "economy/powerups/PowerUpManager.h"
#include "economy/upgradables/Upgradable.h"
#include "economy/upgradables/UpgradableManager.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/object/Ref.h"

#include <any>
#include <cmath>
#include <stdexcept>

namespace Velmar
{
namespace
{
// As a function-local static, the reference is built on first use and does not depend on the
// initialisation order of other source files.
engine::Ref<World>& Assigned()
{
    static engine::Ref<World> current;
    return current;
}
} // namespace

// Level and XP are cached for all worlds together, matching the single storage behind them; empty
// means not read yet.
std::optional<int> World::_level;
std::optional<double> World::_xp;

// 2.5 becomes 2 and 3.5 becomes 4. The result relies on the floating-point rounding mode being
// left at its default.
double RoundHalfToEven(double value)
{
    // The default rounding mode rounds to nearest, ties to even.
    return std::nearbyint(value);
}

World::World() = default;
World::~World() = default;

void World::RegisterFields(engine::TypeBuilder<World>& t)
{
    t.Field("powerUpManager", &World::powerUpManager);
    t.Field("upgradableManager", &World::upgradableManager);
    t.Method("Boostrap", &World::Boostrap);
    t.Method("Save", &World::Save);
    t.Method("Prestige", &World::Prestige);
    t.Method("LevelUp", &World::LevelUp);
}

World* World::Current()
{
    // An assigned world takes precedence; the resource is the fallback when none is set or the
    // reference no longer resolves.
    if (World* world = Assigned().Get())
        return world;
    return engine::Resources::Load<World>(ResourceName);
}

void World::SetCurrent(World* world)
{
    Assigned() = world;
}

IGameSettings& World::DataStorage()
{
    return BinaryDataStorage::Instance();
}

void World::Boostrap()
{
    Wakeup();
    Load();
    Launch();
    WorldSaver::Attach(this);
}

void World::Wakeup()
{
    m_state = State::None;
    // Each call makes a fresh set, so nodes fetched before it do not belong to the new one.
    m_parameters = BaseParameters::Create<Velmar::Parameters>();
    m_parameters->SetWorld(this);
    PowerUpManager* powerUps = powerUpManager.Get();
    UpgradableManager* tracks = upgradableManager.Get();
    if (powerUps)
        powerUps->SetWorld(this);
    if (tracks)
        tracks->SetWorld(this);
    if (powerUps)
        m_parameters->Inject(*powerUps);
    if (tracks)
        m_parameters->Inject(*tracks);
    if (powerUps)
        for (PowerUp* powerUp : powerUps->PowerUps())
            m_parameters->Inject(*powerUp);
    if (tracks)
        for (Upgradable* track : tracks->AllTracks())
        {
            track->SetManager(tracks);
            m_parameters->Inject(*track);
        }
    // Comes last, when the power-ups have already had their parameters injected.
    if (powerUps)
        powerUps->Wakeup();
}

void World::Load()
{
    BinaryDataStorage& storage = BinaryDataStorage::Instance();
    if (PowerUpManager* powerUps = powerUpManager.Get())
        powerUps->Load(storage);
    if (UpgradableManager* tracks = upgradableManager.Get())
    {
        tracks->Load(storage);
        for (Upgradable* track : tracks->AllTracks())
        {
            // A track without a record keeps its present level and is still bound below.
            if (auto record = storage.GetData(track->Key()))
            {
                // A record of the wrong kind throws before the level changes, so it costs that one
                // track its stored level and the loop goes on.
                try
                {
                    track->BindPersistentData(record);
                }
                catch (const std::invalid_argument& e)
                {
                    engine::Console::LogError(engine::Format(
                        "World: the stored record of track {0} is skipped: {1}", track->Key(), e.what()));
                }
            }
            // Taking a record writes no node, so this step carries the level into the parameters.
            // The node is sought in World::Current(), which must therefore be this world for its
            // own set to be filled.
            track->BindParameter();
        }
    }
    // Waking alone leaves the state at None; it becomes Operating only after the records have been
    // applied.
    m_state = State::Operating;
}

void World::Launch()
{
    // Needs Load to have run, since the power-ups resume from their bound records.
    if (PowerUpManager* powerUps = powerUpManager.Get())
        powerUps->Resume();
}

bool World::Save()
{
    BinaryDataStorage& storage = BinaryDataStorage::Instance();
    if (PowerUpManager* powerUps = powerUpManager.Get())
        powerUps->Save(storage);
    // Tracks are handed to the storage before its Save below, whose result decides what this
    // method returns.
    if (UpgradableManager* tracks = upgradableManager.Get())
        for (Upgradable* track : tracks->AllTracks())
            storage.Store(*track);
    if (BinaryDataStorage::Instance().Save())
        return true;
    engine::Console::LogError("World: the economy could not be saved");
    return false;
}

void World::Reset()
{
    // Only XP goes back to 0; gold, diamonds, level and tracks stay as they are.
    SetXP(0);
}

void World::Changed(const char* flag)
{
    OnChanged.Raise(*this, flag);
}

double World::Gold() const
{
    return DataStorage().Gold();
}

void World::SetGold(double value)
{
    // Stored before the events, so a listener that reads Gold gets the new balance.
    DataStorage().SetGold(value);
    EventDispatcher::Instance().Dispatch(EventType::GoldChanged, std::any());
    Changed("gold");
}

double World::Diamond() const
{
    return DataStorage().Diamond();
}

void World::SetDiamond(double value)
{
    DataStorage().SetDiamond(value);
    EventDispatcher::Instance().Dispatch(EventType::DiamondChanged, std::any());
    Changed("diamond");
}

int World::Level() const
{
    // The storage is asked once; later calls use the cache until ResetCaches empties it.
    if (!_level)
        _level = DataStorage().Level();
    return *_level;
}

void World::SetLevel(int value)
{
    DataStorage().SetLevel(value);
    // The cache must follow the storage before the events go out, or handlers calling Level could
    // get the old number.
    _level = value;
    EventDispatcher::Instance().Dispatch(EventType::LevelChanged, std::any());
    Changed("level");
}

double World::XP() const
{
    if (!_xp)
        _xp = DataStorage().XP();
    return *_xp;
}

void World::SetXP(double value)
{
    DataStorage().SetXP(value);
    _xp = value;
    EventDispatcher::Instance().Dispatch(EventType::XpChanged, std::any());
    Changed("xp");
}

void World::AddGold(double amount)
{
    // Zero, negative and NaN amounts do nothing. An amount of 0.4 passes, rounds to 0 and still
    // sends the events with the balance unchanged.
    if (amount > 0)
        SetGold(Gold() + RoundHalfToEven(amount));
}

void World::SpendGold(double amount)
{
    // The balance is not compared here, so a caller has to check beforehand that the gold
    // suffices.
    if (amount > 0)
        SetGold(Gold() - RoundHalfToEven(amount));
}

void World::AddDiamond(double amount)
{
    if (amount > 0)
        SetDiamond(Diamond() + RoundHalfToEven(amount));
}

void World::SpendDiamond(double amount)
{
    if (amount > 0)
        SetDiamond(Diamond() - RoundHalfToEven(amount));
}

void World::AddXp(double amount)
{
    if (amount > 0)
        SetXP(XP() + RoundHalfToEven(amount));
}

void World::LevelUp()
{
    SetLevel(Level() + 1);
}

void World::ResetCaches()
{
    // Needed after the storage changes by a route other than SetLevel and SetXP; the next read
    // fetches both anew.
    _level.reset();
    _xp.reset();
}

} // namespace Velmar
