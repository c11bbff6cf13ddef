#pragma once

namespace ads
{
/// Registers the ads module's content types.
void RegisterAdsTypes();
} // namespace ads
