#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"

#include <vector>

class AbstractShopItemData;

/// The bonus offer of a level: the pictures the navigation bar shows for it and the shop items the
/// bonus level hands out.
class BonusData : public engine::Asset
{
  public:
    engine::Sprite* ColorSprite() const { return m_colorSprite.Get(); }
    engine::Sprite* FoilSprite() const { return m_foilSprite.Get(); }
    engine::Sprite* PatternSprite() const { return m_patternSprite.Get(); }
    engine::Sprite* OrdinarySprite() const { return m_ordinarySprite.Get(); }
    engine::Sprite* BonusSprite() const { return m_bonusSprite.Get(); }
    const std::vector<engine::Ref<AbstractShopItemData>>& BonusItems() const { return m_bonusItems; }

    static void RegisterFields(engine::TypeBuilder<BonusData>& t);

    engine::Ref<engine::Sprite> m_colorSprite;
    engine::Ref<engine::Sprite> m_foilSprite;
    engine::Ref<engine::Sprite> m_patternSprite;
    engine::Ref<engine::Sprite> m_ordinarySprite;
    engine::Ref<engine::Sprite> m_bonusSprite;
    std::vector<engine::Ref<AbstractShopItemData>> m_bonusItems;
};
