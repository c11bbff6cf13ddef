#pragma once

#include "screens/shop/AbstractShopItemData.h"

/// A paint colour skin.
class ColorData : public AbstractShopItemData
{
};
