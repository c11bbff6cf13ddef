#pragma once

#include "screens/shop/BaseShopManager.h"

/// The paint colour shop.
class ShopColorManager : public BaseShopManager
{
};
