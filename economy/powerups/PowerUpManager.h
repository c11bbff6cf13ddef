#pragma once

#include "engine/content/Asset.h"
#include "engine/object/Ref.h"
#include "services/ads/Mediation.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IPersistentDataStorage;

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

class PowerUp;
class World;

/// Objects that list the assets they hold by id (nothing in this game reads it).
class IDMeta
{
  public:
    virtual ~IDMeta() = default;
    virtual std::vector<std::pair<std::string, engine::Object*>> Meta() const = 0;
};

/// The four power-ups of a world (gold, speed, power, cost), their stored end times, and the pause
/// while an ad shows: OnAdShown notes each running power-up's time left, OnAdDismissed gives it back.
class PowerUpManager : public engine::Asset, public IDMeta
{
  public:
    static constexpr const char* FullName = "Velmar.PowerUpManager";

    /// A running power-up and its time left when an ad began.
    struct PD
    {
        PowerUp* powerUp = nullptr;
        double remaining = 0;
    };

    ~PowerUpManager() override;

    engine::Ref<PowerUp> goldPowerUp;
    engine::Ref<PowerUp> speedPowerUp;
    engine::Ref<PowerUp> powerPowerUp;
    engine::Ref<PowerUp> costPowerUp;

    PowerUp* VideoGold() const { return goldPowerUp.Get(); }
    PowerUp* VideoSpeed() const { return speedPowerUp.Get(); }
    PowerUp* VideoPower() const { return powerPowerUp.Get(); }
    PowerUp* CostReducer() const { return costPowerUp.Get(); }
    /// The four in the order gold, speed, power, cost (missing ones left out).
    std::vector<PowerUp*> PowerUps() const;

    /// Each power-up's Manager and Wakeup, then listens to the ads facade.
    void Wakeup();
    /// Stops listening to the ads facade.
    void UnRegisterAdEvents();
    void OnAdShown(Mediation::AdType adType);
    void OnAdDismissed(Mediation::AdType adType);
    /// Binds the stored records of the power-ups' ids.
    void Load(IPersistentDataStorage& storage);
    /// Each power-up's Resume, in order.
    void Resume();
    /// Stops the running ones and removes every record from the storage.
    void Prestige();
    void Save(IPersistentDataStorage& storage);
    void Save();
    void BindParameters() {}
    void Verify() {}
    std::vector<std::pair<std::string, engine::Object*>> Meta() const override;

    IPersistentDataStorage* DataStorage() const { return m_storage; }
    World* GetWorld() const { return m_world.Get(); }
    void SetWorld(World* world);
    /// The ad snapshot.
    const std::vector<PD>& Snapshot() const { return ps; }

    static void RegisterFields(engine::TypeBuilder<PowerUpManager>& t);

  private:
    IPersistentDataStorage* m_storage = nullptr;
    engine::Ref<World> m_world;
    std::vector<PD> ps;
    uint64_t m_shownToken = 0;
    uint64_t m_dismissedToken = 0;
};

} // namespace Velmar
