#pragma once

#include "engine/object/Component.h"
#include "screens/shop/BaseShopManager.h"
#include "services/ads/Mediation.h"

/// The face of a content grid that its roulette button sees.
class BaseContentView : public engine::Component
{
  public:
    /// The placement reported when the roulette unlocks an item.
    virtual Mediation::VideoHandler::Type VideoType() const = 0;
    /// Starts the unlock roulette unless one runs.
    virtual void Unlock() = 0;
    virtual BaseShopManager* BaseManager() const = 0;
};
