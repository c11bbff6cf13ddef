/*
 * Registers the offer's pictures and shop items by name; the shop item header supplies the full
 * type that BonusData.h only declares.
 */
#include "crafting/level/BonusData.h"

#include "screens/shop/AbstractShopItemData.h"

void BonusData::RegisterFields(engine::TypeBuilder<BonusData>& t)
{
    t.Field("m_colorSprite", &BonusData::m_colorSprite);
    t.Field("m_foilSprite", &BonusData::m_foilSprite);
    t.Field("m_patternSprite", &BonusData::m_patternSprite);
    t.Field("m_ordinarySprite", &BonusData::m_ordinarySprite);
    t.Field("m_bonusSprite", &BonusData::m_bonusSprite);
    t.Field("m_bonusItems", &BonusData::m_bonusItems);
}
