/*
 * Gives the privacy settings window's controller typed access to the parts laid out in the
 * template. The view makes no decisions: GdprRoot instantiates it, and
 * PrivacySettingsWindowController fills the texts, connects the buttons and reads the switches
 * through the accessors.
 */
#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
// Declarations are enough for handing out pointers; code that uses a part includes its header.
class Button;
class SceneObject;
class Text;
} // namespace engine

namespace GDPR
{
class CustomToggle;

/// The privacy settings window's parts (editor data): the two choices, the partner lists, and a
/// confirmation page shown when the player turns something off.
class PrivacySettingsWindowView : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<PrivacySettingsWindowView>& t);

    // The accessors hand out plain pointers without ownership. Test them for null, since a part
    // may be unassigned.
    engine::SceneObject* ConfirmationScreen() const { return confirmationScreen.Get(); }
    CustomToggle* ShareAdvertisementDataToggle() const { return shareAdvertisementDataToggle.Get(); }
    CustomToggle* ShareAnalyticsAndSupportDataToggle() const
    {
        return shareAnalyticsAndSupportDataToggle.Get();
    }
    engine::Text* AdsPartnersLinks() const { return adsPartnersLinks.Get(); }
    engine::Text* AnalyticsPartnersLinks() const { return analyticsPartnersLinks.Get(); }
    engine::Button* SaveMyChoicesButton() const { return saveMyChoicesButton.Get(); }
    engine::Button* BackToSettingsButton() const { return backToSettingsButton.Get(); }
    engine::Button* BackToChoicesButton() const { return backToChoicesButton.Get(); }
    engine::Button* ConfirmChangesButton() const { return confirmChangesButton.Get(); }

    // Switched on by Save when a choice is off, and off again by confirming or going back to the
    // choices.
    engine::Ref<engine::SceneObject> confirmationScreen;
    // The two switches are the sole place where unsaved edits live until ApplyChanges copies them
    // to the model.
    engine::Ref<CustomToggle> shareAdvertisementDataToggle;
    engine::Ref<CustomToggle> shareAnalyticsAndSupportDataToggle;
    engine::Ref<engine::Text> adsPartnersLinks;
    // Filled from the support addresses, matching the combined analytics and support switch.
    engine::Ref<engine::Text> analyticsPartnersLinks;
    engine::Ref<engine::Button> saveMyChoicesButton;
    // Closes the window without saving, while backToChoicesButton only hides the confirmation
    // page.
    engine::Ref<engine::Button> backToSettingsButton;
    engine::Ref<engine::Button> backToChoicesButton;
    engine::Ref<engine::Button> confirmChangesButton;
};

} // namespace GDPR
