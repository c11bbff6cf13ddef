/*
 * Registers the five chest tuning values under their member names, which makes those names part of
 * the data format.
 */
#include "core/config/ChestConfig.h"

void ChestConfig::RegisterFields(engine::TypeBuilder<ChestConfig>& t)
{
    t.Field("levelStep", &ChestConfig::levelStep);
    t.Field("minLevelIndexToOpenChest", &ChestConfig::minLevelIndexToOpenChest);
    t.Field("moneyPrice", &ChestConfig::moneyPrice);
    t.Field("replayCoins", &ChestConfig::replayCoins);
    t.Field("replayCoinsChance", &ChestConfig::replayCoinsChance);
}
