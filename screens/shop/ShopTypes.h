#pragma once

namespace screens
{
/// Registers the shop's content types: prices, items, the four managers and the rewarded placements
/// the items name.
void RegisterShopTypes();
} // namespace screens
