#pragma once

#include "screens/shop/AbstractShopItemData.h"

/// A paper texture skin.
class TextureData : public AbstractShopItemData
{
};
