#pragma once

#include "screens/shop/AbstractShopItemData.h"

/// A pattern skin. Its icon is the avatar with every transparent pixel replaced by the pattern pixel
/// of the same index, built on first use and kept for the life of the asset.
class PatternData : public AbstractShopItemData
{
  public:
    engine::Sprite* Avatar() override;

    static void RegisterFields(engine::TypeBuilder<PatternData>& t);

    /// The pattern picture (at least the size of the avatar's texture).
    engine::Ref<engine::Sprite> sprite;
    engine::Ref<engine::Sprite> cachedAvatar;
};
