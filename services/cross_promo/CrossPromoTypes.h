#pragma once

namespace services
{
/// Registers the cross-promotion module's content types.
void RegisterCrossPromoTypes();
} // namespace services
