#pragma once

#include "screens/shop/AbstractShopItemData.h"

/// A pattern skin.
class PatternData : public AbstractShopItemData
{
};
