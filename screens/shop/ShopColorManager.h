/*
 * Narrows the shared shop template to colours, adding an id and the field binding.
 */
#pragma once

#include "engine/content/TypeBuilder.h"
#include "screens/shop/AbstractShopManager.h"
#include "screens/shop/ColorData.h"

/// The paint colour shop.
class ShopColorManager : public AbstractShopManager<ColorData>
{
  public:
    // Same text as the registered type name, but a separate literal.
    std::string ShopId() const override { return "ShopColorManager"; }
    static void RegisterFields(engine::TypeBuilder<ShopColorManager>& t);
};
