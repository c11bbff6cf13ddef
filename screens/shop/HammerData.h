#pragma once

#include "screens/shop/AbstractShopItemData.h"

/// A hammer skin.
class HammerData : public AbstractShopItemData
{
};
