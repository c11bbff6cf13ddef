#pragma once

#include "screens/shop/AbstractShopItemData.h"

/// A hammer skin; the hammer tool shows the model of the current one.
class HammerData : public AbstractShopItemData
{
};
