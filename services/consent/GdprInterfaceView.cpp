/*
 * Registers the dialog's references by name for the editor data, which the header's getters then
 * hand to GdprInterfaceController, and removes the dialog once that controller has passed on the
 * player's choices.
 */
#include "services/consent/GdprInterfaceView.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/consent/CustomToggle.h"

namespace GDPR
{

// Each string is the same as its member's name. A new part needs an entry here as well as a member
// and a getter, or it is not registered.
void GdprInterfaceView::RegisterFields(engine::TypeBuilder<GdprInterfaceView>& t)
{
    t.Field("shareAdvertisementData", &GdprInterfaceView::shareAdvertisementData);
    t.Field("shareAnalyticsData", &GdprInterfaceView::shareAnalyticsData);
    t.Field("acceptPrivacyPolicy", &GdprInterfaceView::acceptPrivacyPolicy);
    t.Field("confirmButton", &GdprInterfaceView::confirmButton);
    t.Field("learnMoreButton", &GdprInterfaceView::learnMoreButton);
    t.Field("openPrivacyPolicy", &GdprInterfaceView::openPrivacyPolicy);
    t.Field("openAnalyticsPartners", &GdprInterfaceView::openAnalyticsPartners);
    t.Field("openAdvertisementsPartners", &GdprInterfaceView::openAdvertisementsPartners);
    t.Field("closePartnersLinks", &GdprInterfaceView::closePartnersLinks);
    t.Field("checkMarks", &GdprInterfaceView::checkMarks);
    t.Field("partnersLinks", &GdprInterfaceView::partnersLinks);
    t.Field("advertisementPartnersLinks", &GdprInterfaceView::advertisementPartnersLinks);
    t.Field("analyticsAndSupportPartnersLinks", &GdprInterfaceView::analyticsAndSupportPartnersLinks);
    t.Field("welcomeText", &GdprInterfaceView::welcomeText);
    t.Field("explanationText", &GdprInterfaceView::explanationText);
    t.Field("advertisementText", &GdprInterfaceView::advertisementText);
    t.Field("analyticsText", &GdprInterfaceView::analyticsText);
    t.Field("privacyPolicyText", &GdprInterfaceView::privacyPolicyText);
}

// Takes the whole scene object, not only this component. The confirm button's handler is still
// running when it calls this.
void GdprInterfaceView::Destroy()
{
    engine::Object::Destroy(GetSceneObject());
}

} // namespace GDPR
