#pragma once

namespace crafting
{
/// Registers the crafting folder's content types.
void RegisterCraftingTypes();
} // namespace crafting
