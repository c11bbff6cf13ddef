/*
 * Binds the window's parts to the names used in the editor data; the behaviour lies in
 * PrivacySettingsWindowController.
 */
#include "services/consent/PrivacySettingsWindowView.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/consent/CustomToggle.h"

namespace GDPR
{

void PrivacySettingsWindowView::RegisterFields(engine::TypeBuilder<PrivacySettingsWindowView>& t)
{
    // The quoted names are the link to the authored template, so changing one here means changing
    // the data too. A part left unassigned gives a null pointer from its accessor, which the
    // controller tests for before using the part.
    t.Field("confirmationScreen", &PrivacySettingsWindowView::confirmationScreen);
    t.Field("shareAdvertisementDataToggle", &PrivacySettingsWindowView::shareAdvertisementDataToggle);
    t.Field("shareAnalyticsAndSupportDataToggle",
            &PrivacySettingsWindowView::shareAnalyticsAndSupportDataToggle);
    t.Field("adsPartnersLinks", &PrivacySettingsWindowView::adsPartnersLinks);
    t.Field("analyticsPartnersLinks", &PrivacySettingsWindowView::analyticsPartnersLinks);
    t.Field("saveMyChoicesButton", &PrivacySettingsWindowView::saveMyChoicesButton);
    t.Field("backToSettingsButton", &PrivacySettingsWindowView::backToSettingsButton);
    t.Field("backToChoicesButton", &PrivacySettingsWindowView::backToChoicesButton);
    t.Field("confirmChangesButton", &PrivacySettingsWindowView::confirmChangesButton);
}

} // namespace GDPR
