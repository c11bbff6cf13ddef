#pragma once

#include "economy/declaring/PropertySelector.h"
#include "economy/powerups/PowerUpManager.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

class PowerUp;

/// Chooses one of the power-up manager's four power-ups by property name ("VideoGold", ...).
class PowerUpSelector : public PropertySelector<PowerUpManager, PowerUp*>
{
  public:
    static constexpr const char* FullName = "Velmar.PowerUpSelector";

    /// The chosen power-up of a manager, or null.
    PowerUp* Value(const PowerUpManager& manager) override;
    /// The chosen power-up of World::Current()'s manager; null without a world or manager.
    PowerUp* Value();

    static void RegisterFields(engine::TypeBuilder<PowerUpSelector>& t);
};

} // namespace Velmar
