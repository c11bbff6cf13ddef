/*
 * Registers CrossPromoView by name in the engine's type registry, with engine::Component as its
 * base.
 */
#include "services/crosspromo/CrossPromoTypes.h"

#include "engine/content/TypeRegistry.h"
#include "services/crosspromo/CrossPromoView.h"

namespace services
{
void RegisterCrossPromoTypes()
{
    engine::TypeRegistry::Register<CrossPromoView, engine::Component>("CrossPromoView");
}
} // namespace services
