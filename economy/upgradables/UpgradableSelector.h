#pragma once

#include "economy/declaring/PropertySelector.h"
#include "economy/upgradables/UpgradableManager.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

class Upgradable;

/// Chooses a track of the upgradable manager by identifier ("Money").
class UpgradableSelector : public PropertySelector<UpgradableManager, Upgradable*>
{
  public:
    static constexpr const char* FullName = "Velmar.UpgradableSelector";

    Upgradable* Value(const UpgradableManager& manager) override;
    /// The chosen track of World::Current()'s manager; null without a world or manager.
    Upgradable* Value();

    static void RegisterFields(engine::TypeBuilder<UpgradableSelector>& t);
};

} // namespace Velmar
