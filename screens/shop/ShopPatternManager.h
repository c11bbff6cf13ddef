#pragma once

#include "engine/content/TypeBuilder.h"
#include "screens/shop/AbstractShopManager.h"
#include "screens/shop/PatternData.h"

/// The pattern shop; its first item is the plain default.
class ShopPatternManager : public AbstractShopManager<PatternData>
{
  public:
    std::string ShopId() const override { return "ShopPatternManager"; }
    /// True when the current pattern is the first item: no pattern is chosen.
    bool IsDefaultPattern();

    static void RegisterFields(engine::TypeBuilder<ShopPatternManager>& t);
};
