#pragma once

#include "engine/content/TypeBuilder.h"

/// Unlock prices of the shop held by the global configuration; nothing in the game reads them.
struct ShopConfig
{
    double costUnlockHammer = 0;
    double costUnlockTexture = 0;

    static void RegisterFields(engine::TypeBuilder<ShopConfig>& t)
    {
        t.Field("costUnlockHammer", &ShopConfig::costUnlockHammer);
        t.Field("costUnlockTexture", &ShopConfig::costUnlockTexture);
    }
};
