/*
 * Registers the chest room's six tuning values, the list of multipliers included, under the same
 * strings as their members.
 */
#include "core/config/ChestRoomConfig.h"

void ChestRoomConfig::RegisterFields(engine::TypeBuilder<ChestRoomConfig>& t)
{
    t.Field("factors", &ChestRoomConfig::factors);
    t.Field("gold", &ChestRoomConfig::gold);
    t.Field("replays", &ChestRoomConfig::replays);
    t.Field("startShowLevelIndex", &ChestRoomConfig::startShowLevelIndex);
    t.Field("stepShowLevel", &ChestRoomConfig::stepShowLevel);
    t.Field("replayGiftChance", &ChestRoomConfig::replayGiftChance);
}
