#pragma once

#include "engine/content/TypeBuilder.h"

#include <vector>

/// Chest-room tuning inside the global configuration: when the room comes and what its gifts hold.
struct ChestRoomConfig
{
    /// Multipliers of the gold gifts, in the order the gifts are laid out.
    std::vector<float> factors;
    /// Base coins of a gold gift.
    double gold = 0;
    /// Replay coins of a replay gift.
    double replays = 1;
    /// First level index at which the chest room comes.
    int startShowLevelIndex = 0;
    /// The chest room comes every this many levels.
    int stepShowLevel = 0;
    /// Chance in percent that a gift slot holds a replay gift (at most one per opening).
    int replayGiftChance = 25;

    static void RegisterFields(engine::TypeBuilder<ChestRoomConfig>& t);
};
