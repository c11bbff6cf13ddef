#pragma once

#include "screens/shop/BaseShopManager.h"

/// The pattern shop.
class ShopPatternManager : public BaseShopManager
{
};
