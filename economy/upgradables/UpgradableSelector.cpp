/*
 * Finds an upgrade track by reading the selected property off a manager as a generic value and
 * converting that to an Upgradable pointer.
 */
#include "economy/upgradables/UpgradableSelector.h"

#include "economy/upgradables/Upgradable.h"
#include "economy/world/World.h"
#include "engine/content/TypeBuilder.h"

namespace Velmar
{

Upgradable* UpgradableSelector::Value(const UpgradableManager& manager)
{
    auto value = Read(manager);
    Upgradable* found = nullptr;
    engine::ConvertNotes notes;
    // Null covers both a failed read and a value of another type, so callers need a single test.
    if (!value || !engine::ValueTraits<Upgradable*>::FromValue(*value, found, notes))
        return nullptr;
    return found;
}

Upgradable* UpgradableSelector::Value()
{
    const World* world = World::Current();
    UpgradableManager* manager = world ? world->GetUpgradableManager() : nullptr;
    return manager ? Value(*manager) : nullptr;
}

void UpgradableSelector::RegisterFields(engine::TypeBuilder<UpgradableSelector>& t)
{
    t.Field("name", &UpgradableSelector::name);
}

} // namespace Velmar
