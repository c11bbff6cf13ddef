#pragma once

#include "engine/content/TypeBuilder.h"

/// Chest tuning inside the global configuration: when chests come and what they give.
struct ChestConfig
{
    /// A chest comes every this many levels.
    int levelStep = 0;
    /// First level index at which chests come.
    int minLevelIndexToOpenChest = 0;
    /// Coins given by a chest.
    double moneyPrice = 0;
    /// Replay coins given by a chest.
    double replayCoins = 1;
    /// Chance in percent that a chest gives replay coins instead of coins.
    int replayCoinsChance = 25;

    static void RegisterFields(engine::TypeBuilder<ChestConfig>& t);
};
