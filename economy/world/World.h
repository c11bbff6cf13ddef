#pragma once

#include "economy/parameters/HandlerList.h"
#include "engine/content/Asset.h"
#include "engine/object/Ref.h"

#include <memory>
#include <optional>
#include <string>

class IGameSettings;

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

class Parameters;
class PowerUpManager;
class UpgradableManager;

/// The root of the economy: creates the global parameter set when it wakes and keeps the four
/// currencies in the settings storage (`BinaryDataStorage`), announcing each write on the event bus
/// and then to `OnChanged` (the world and the currency's flag: "gold", "diamond", "level", "xp").
/// Level and XP are read through process-wide caches filled on the first read (`ResetCaches` for tests).
/// Started by `Boostrap`, which the game's flow never calls.
class World : public engine::Asset
{
  public:
    static constexpr const char* FullName = "Velmar.World";
    /// The resource the current world is loaded from.
    static constexpr const char* ResourceName = "World";

    enum class State
    {
        None = 0,
        Operating = 1,
        Prestiging = 2,
        Collapsing = 3
    };

    World();
    ~World() override;

    /// The assigned world, else the resource "World" (null when there is none).
    static World* Current();
    /// Assigns (or, with null, clears) the current world.
    static void SetCurrent(World* world);

    /// Wakeup, Load, then Launch; from then on an application pause saves this world (WorldSaver).
    void Boostrap();
    /// State None; a new global set owned by this world; both managers told their world; the set
    /// injected into the power-up manager, the upgradable manager, each power-up and each track (the
    /// money track first, each once); then the power-up manager wakes.
    void Wakeup();
    /// Binds the stored power-up records and track records (tracks clamped; a record of another kind is
    /// skipped with an error line), writes each track's value into its node once, then state Operating.
    void Load();
    /// Resumes the power-ups whose stored end lies ahead.
    void Launch();
    /// Stores every power-up's and track's record, then writes the settings storage to its file; a
    /// failure is logged and reported.
    bool Save();
    /// Does nothing.
    void Prestige() {}
    /// The editor's reset: XP back to 0 through its setter.
    void Reset();

    /// The global set; null until Wakeup.
    const std::shared_ptr<Velmar::Parameters>& GetParameters() const { return m_parameters; }
    void SetParameters(std::shared_ptr<Velmar::Parameters> parameters)
    {
        m_parameters = std::move(parameters);
    }
    /// The settings storage.
    static IGameSettings& DataStorage();
    /// The power-ups of this world (set in content).
    engine::Ref<PowerUpManager> powerUpManager;
    /// The tracks of this world (set in content).
    engine::Ref<UpgradableManager> upgradableManager;
    PowerUpManager* GetPowerUpManager() const { return powerUpManager.Get(); }
    UpgradableManager* GetUpgradableManager() const { return upgradableManager.Get(); }
    State CurrentState() const { return m_state; }
    void SetCurrentState(State state) { m_state = state; }

    double Gold() const;
    void SetGold(double value);
    double Diamond() const;
    void SetDiamond(double value);
    int Level() const;
    void SetLevel(int value);
    double XP() const;
    void SetXP(double value);

    /// Amounts above 0 are rounded half to even and added (or taken) through the setter; others do
    /// nothing. Spending does not test the balance.
    void AddGold(double amount);
    void SpendGold(double amount);
    void AddDiamond(double amount);
    void SpendDiamond(double amount);
    void AddXp(double amount);
    /// Level + 1 through the setter.
    void LevelUp();

    /// Handlers get the world and the flag of the currency that changed.
    HandlerList<World&, const std::string&> OnChanged;

    /// Forgets the cached level and XP (a new process, for tests).
    static void ResetCaches();

    static void RegisterFields(engine::TypeBuilder<World>& t);

  private:
    void Changed(const char* flag);

    std::shared_ptr<Velmar::Parameters> m_parameters;
    State m_state = State::None;

    static std::optional<int> _level;
    static std::optional<double> _xp;
};

/// Rounds half to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
double RoundHalfToEven(double value);

} // namespace Velmar
