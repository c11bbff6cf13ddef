#pragma once

#include "screens/shop/BaseShopManager.h"

/// The paper texture shop.
class ShopTextureManager : public BaseShopManager
{
};
