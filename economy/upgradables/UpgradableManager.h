#pragma once

#include "engine/content/Asset.h"
#include "engine/object/Ref.h"

#include <vector>

class IPersistentDataStorage;

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

class Upgradable;
class World;

/// The tracks of a world: the money track (known to selectors as "Money") and a list of others. It
/// neither stores nor reads its tracks' records; the world does (World::Save, World::Load).
class UpgradableManager : public engine::Asset
{
  public:
    static constexpr const char* FullName = "Velmar.UpgradableManager";

    engine::Ref<Upgradable> moneyUpgrader;
    std::vector<engine::Ref<Upgradable>> Upgradables;

    Upgradable* MoneyUpgrader() const { return moneyUpgrader.Get(); }
    /// The money track and the listed ones, each once, in that order (missing entries left out).
    std::vector<Upgradable*> AllTracks() const;

    World* GetWorld() const { return m_world.Get(); }
    void SetWorld(World* world);
    IPersistentDataStorage* Storage() const { return m_storage; }

    /// Keeps the storage.
    void Load(IPersistentDataStorage& storage) { m_storage = &storage; }
    void Wakeup() {}
    void BindParameters() {}
    void Save() {}

    static void RegisterFields(engine::TypeBuilder<UpgradableManager>& t);

  private:
    engine::Ref<World> m_world;
    IPersistentDataStorage* m_storage = nullptr;
};

} // namespace Velmar
