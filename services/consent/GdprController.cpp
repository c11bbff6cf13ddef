#include "services/consent/GdprController.h"

#include "engine/platform/Preferences.h"

namespace GDPR
{

bool GdprController::SettingsAvailable() const
{
    return engine::Preferences::HasKey(DialogShownKey) &&
           engine::Preferences::GetInt(AcceptPrivacyPolicyKey, 0) == 1;
}

} // namespace GDPR
