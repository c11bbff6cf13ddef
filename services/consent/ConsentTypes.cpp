/*
 * Enters the consent module's types in the engine's type registry, each under a string name. It
 * covers plain data types, settings assets and the components of the consent screens.
 */
#include "services/consent/ConsentTypes.h"

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"
#include "services/consent/ClickableLink.h"
#include "services/consent/CustomToggle.h"
#include "services/consent/GdprInterfaceView.h"
#include "services/consent/GdprLinksSettings.h"
#include "services/consent/GdprRoot.h"
#include "services/consent/OfflineCountryLimitations.h"
#include "services/consent/PrivacySettingsWindowView.h"

namespace GDPR
{

void RegisterConsentTypes()
{
    using engine::TypeRegistry;
    // These first three are registered without a base type, while the rest name engine::Asset or
    // engine::Component as theirs. Each string equals the class name without its namespace but is
    // written separately, so renaming a class leaves its registered name unchanged.
    TypeRegistry::Register<LinkContainer>("LinkContainer");
    TypeRegistry::Register<CountryAge>("CountryAge");
    TypeRegistry::Register<AgeWord>("AgeWord");
    TypeRegistry::Register<GdprLinksSettings, engine::Asset>("GdprLinksSettings");
    TypeRegistry::Register<OfflineCountryLimitations, engine::Asset>("OfflineCountryLimitations");
    TypeRegistry::Register<CustomToggle, engine::Component>("CustomToggle");
    TypeRegistry::Register<ClickableLink, engine::Component>("ClickableLink");
    TypeRegistry::Register<GdprInterfaceView, engine::Component>("GdprInterfaceView");
    TypeRegistry::Register<PrivacySettingsWindowView, engine::Component>("PrivacySettingsWindowView");
    TypeRegistry::Register<GdprRoot, engine::Component>("GdprRoot");
}

} // namespace GDPR
