/*
 * Gathers a world's upgrade tracks from the money track and the list, and registers both for
 * content. World walks the gathered tracks when it injects parameters, loads and saves.
 */
#include "economy/upgradables/UpgradableManager.h"

#include "economy/declaring/ParameterMarks.h"
#include "economy/upgradables/Upgradable.h"
#include "economy/world/World.h"
#include "engine/content/TypeBuilder.h"

#include <algorithm>

namespace Velmar
{

void UpgradableManager::RegisterFields(engine::TypeBuilder<UpgradableManager>& t)
{
    t.Field("moneyUpgrader", &UpgradableManager::moneyUpgrader).Header("Upgradable");
    t.Field("Upgradables", &UpgradableManager::Upgradables);
    t.Property("MoneyUpgrader", &UpgradableManager::MoneyUpgrader)
        .Tag(PropertyIdentifierAttribute::TagName, {"Money"});
}

std::vector<Upgradable*> UpgradableManager::AllTracks() const
{
    std::vector<Upgradable*> tracks;
    const auto add = [&tracks](Upgradable* track)
    {
        // A money track that also appears in the list would otherwise be injected, loaded and
        // stored twice.
        if (track && std::find(tracks.begin(), tracks.end(), track) == tracks.end())
            tracks.push_back(track);
    };
    // Added first, so it keeps the front place even when listed again.
    add(moneyUpgrader.Get());
    for (const auto& track : Upgradables)
        add(track.Get());
    return tracks;
}

void UpgradableManager::SetWorld(World* world)
{
    m_world = world;
}

} // namespace Velmar
