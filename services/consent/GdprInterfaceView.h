/*
 * Holds typed references to the consent dialog's widgets and gives them out as plain pointers. The
 * references are registered in RegisterFields, and GdprInterfaceController reads them through the
 * getters to add listeners and set texts. The class has no dialog logic of its own; its one action
 * is Destroy, after which the controller must not use the view.
 */
#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
// Declarations are enough here, as the header only handles pointers and references to these types;
// code that calls into them includes the full headers.
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace GDPR
{
class CustomToggle;

/// The consent dialog's parts (editor data); its controller fills and wires them.
class GdprInterfaceView : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<GdprInterfaceView>& t);

    // The getters return what the reference holds at the moment of the call, so check for null as
    // the controller does.
    CustomToggle* ShareAdvertisementData() const { return shareAdvertisementData.Get(); }
    CustomToggle* ShareAnalyticsData() const { return shareAnalyticsData.Get(); }
    // Its changes decide whether the confirm and learn-more buttons can be pressed.
    CustomToggle* AcceptPrivacyPolicy() const { return acceptPrivacyPolicy.Get(); }
    engine::Button* ConfirmButton() const { return confirmButton.Get(); }
    engine::Button* LearnMoreButton() const { return learnMoreButton.Get(); }
    engine::Button* OpenPrivacyPolicy() const { return openPrivacyPolicy.Get(); }
    engine::Button* OpenAnalyticsPartners() const { return openAnalyticsPartners.Get(); }
    engine::Button* OpenAdvertisementsPartners() const { return openAdvertisementsPartners.Get(); }
    engine::Button* ClosePartnersLinks() const { return closePartnersLinks.Get(); }
    // The controller switches this and PartnersLinks in opposite directions, hiding one as it
    // shows the other.
    engine::SceneObject* CheckMarks() const { return checkMarks.Get(); }
    engine::SceneObject* PartnersLinks() const { return partnersLinks.Get(); }
    engine::Text* AdvertisementPartnersLinks() const { return advertisementPartnersLinks.Get(); }
    engine::Text* AnalyticsAndSupportPartnersLinks() const { return analyticsAndSupportPartnersLinks.Get(); }
    // Its existing text is kept and extended, while the other texts are replaced.
    engine::Text* WelcomeText() const { return welcomeText.Get(); }
    engine::Text* ExplanationText() const { return explanationText.Get(); }
    engine::Text* AdvertisementText() const { return advertisementText.Get(); }
    engine::Text* AnalyticsText() const { return analyticsText.Get(); }
    engine::Text* PrivacyPolicyText() const { return privacyPolicyText.Get(); }

    /// Destroys the dialog's object (at the end of the frame).
    void Destroy();

    engine::Ref<CustomToggle> shareAdvertisementData;
    engine::Ref<CustomToggle> shareAnalyticsData;
    engine::Ref<CustomToggle> acceptPrivacyPolicy;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> learnMoreButton;
    engine::Ref<engine::Button> openPrivacyPolicy;
    engine::Ref<engine::Button> openAnalyticsPartners;
    engine::Ref<engine::Button> openAdvertisementsPartners;
    engine::Ref<engine::Button> closePartnersLinks;
    engine::Ref<engine::SceneObject> checkMarks;
    engine::Ref<engine::SceneObject> partnersLinks;
    engine::Ref<engine::Text> advertisementPartnersLinks;
    engine::Ref<engine::Text> analyticsAndSupportPartnersLinks;
    engine::Ref<engine::Text> welcomeText;
    engine::Ref<engine::Text> explanationText;
    engine::Ref<engine::Text> advertisementText;
    engine::Ref<engine::Text> analyticsText;
    engine::Ref<engine::Text> privacyPolicyText;
};

} // namespace GDPR
