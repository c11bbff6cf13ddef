#pragma once

namespace core
{
/// Registers the scene services' content types (locator, configuration, pool, device adaptation) and
/// the screen and crafting types the locator names, and lets start-up reach the global configuration.
void RegisterSceneServiceTypes();
} // namespace core
