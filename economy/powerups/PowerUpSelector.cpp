/*
 * Finds a power-up by reading the named property off a manager as a generic value and converting
 * that to a PowerUp pointer.
 */
#include "economy/powerups/PowerUpSelector.h"

#include "economy/powerups/PowerUp.h"
#include "economy/world/World.h"
#include "engine/content/TypeBuilder.h"

namespace Velmar
{

PowerUp* PowerUpSelector::Value(const PowerUpManager& manager)
{
    auto value = Read(manager);
    PowerUp* found = nullptr;
    engine::ConvertNotes notes;
    // A property that cannot be read and a value that does not convert both end as null.
    if (!value || !engine::ValueTraits<PowerUp*>::FromValue(*value, found, notes))
        return nullptr;
    return found;
}

PowerUp* PowerUpSelector::Value()
{
    const World* world = World::Current();
    PowerUpManager* manager = world ? world->GetPowerUpManager() : nullptr;
    return manager ? Value(*manager) : nullptr;
}

void PowerUpSelector::RegisterFields(engine::TypeBuilder<PowerUpSelector>& t)
{
    t.Field("name", &PowerUpSelector::name);
}

} // namespace Velmar
