/*
 * Enters the module's remote configuration and its three components in the engine's type registry,
 * each under a fixed text name.
 */
#include "services/cross_promo/CrossPromoTypes.h"

#include "engine/content/TypeRegistry.h"
#include "services/cross_promo/CrossPromoConfig.h"
#include "services/cross_promo/CrossPromoView.h"
#include "services/cross_promo/Test.h"
#include "services/cross_promo/base/CrossPromoProjectInstaller.h"
#include "services/remote_config/RemoteConfig.h"

namespace services
{
// The registrations happen inside this call, not during static initialization, so it must run
// before anything looks these names up.
void RegisterCrossPromoTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<Tobrin::CrossPromo::Configuration::CrossPromoConfig,
                           Quenda::Core::RemoteConfigs::RemoteConfig>("CrossPromoConfig");
    TypeRegistry::Register<Tobrin::CrossPromo::CrossPromoView, engine::Component>("CrossPromoView");
    // This name carries its namespace, while the other three are bare.
    TypeRegistry::Register<Tobrin::CrossPromo::Test, engine::Component>("Tobrin.CrossPromo.Test");
    TypeRegistry::Register<CrosspromoBase::CrossPromoProjectInstaller, engine::Component>(
        "CrossPromoProjectInstaller");
}
} // namespace services
