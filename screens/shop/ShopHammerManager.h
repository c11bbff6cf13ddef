#pragma once

#include "screens/shop/BaseShopManager.h"

/// The hammer shop.
class ShopHammerManager : public BaseShopManager
{
};
