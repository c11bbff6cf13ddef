#pragma once

#include "engine/math/Color.h"
#include "screens/shop/AbstractShopItemData.h"

/// A paint colour skin. Its icon is the avatar with every transparent pixel painted in the colour,
/// built on first use and kept for the life of the asset.
class ColorData : public AbstractShopItemData
{
  public:
    engine::Sprite* Avatar() override;

    static void RegisterFields(engine::TypeBuilder<ColorData>& t);

    engine::Color color{1.f, 1.f, 1.f, 1.f};
    engine::Ref<engine::Sprite> cachedAvatar;
};
