/*
 * Connects the consent dialog's widgets to the consent controller. Initialize attaches the
 * handlers and writes the texts from the settings; after that everything runs from events of the
 * view. The accept switch enables or disables two buttons, the partner buttons swap two panels,
 * and the confirm button passes the choices on and destroys the view. The handlers capture this
 * object, so it must live as long as the view can raise them.
 */
#include "services/consent/GdprInterfaceController.h"

#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/consent/CustomToggle.h"
#include "services/consent/GdprController.h"
#include "services/consent/GdprInterfaceView.h"
#include "services/consent/GdprLinksSettings.h"

namespace GDPR
{
namespace
{
// A part the dialog does not have is skipped, so Initialize works with an incomplete view.
void OnClick(engine::Button* button, std::function<void()> handler)
{
    if (button)
        button->OnClick().AddListener(std::move(handler));
}

void SetText(engine::Text* text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. For "You are <age>+" and "16" the match is at 8, the search goes on at 10 and
// the result is "You are 16+". The pattern must not be empty, or the loop never ends.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

GdprInterfaceController::GdprInterfaceController(GdprInterfaceView& view_, GdprController& controller,
                                                 const GdprLinksSettings& settings)
    : view(view_), gdprController(controller), gdprLinksSettings(settings)
{
}

// Run it once per view: a second call would add the listeners again and append the product name
// twice.
void GdprInterfaceController::Initialize(const std::string& minAge)
{
    OnClick(view.ConfirmButton(), [this] { OnConfirmButtonClick(); });
    if (CustomToggle* accept = view.AcceptPrivacyPolicy())
        accept->OnValueChanged().AddListener([this](bool on) { OnPrivacyPolicyAcceptChange(on); });
    OnClick(view.OpenPrivacyPolicy(), [this] { OnOpenPrivacyPolicyClick(); });
    OnClick(view.LearnMoreButton(), [this] { OnOpenPrivacyPolicyClick(); });
    OnClick(view.OpenAnalyticsPartners(), [this] { OnOpenAnalyticsPartnersClick(); });
    OnClick(view.OpenAdvertisementsPartners(), [this] { OnOpenAdvertisementsPartnersClick(); });
    OnClick(view.ClosePartnersLinks(), [this] { OnClosePartnersLinksClick(); });

    InitializePartnersLink();
    // The template's greeting stays; the product name follows on its own line (the tags stay open).
    if (engine::Text* welcome = view.WelcomeText())
        welcome->SetText(welcome->GetText() + "\n<color=#4CD964><size=80>" +
                         engine::Application::ProductName());
    SetText(view.ExplanationText(), gdprLinksSettings.ExplanationText);
    SetText(view.PrivacyPolicyText(),
            ReplaceAll(gdprLinksSettings.PrivacyPolicyDescription, "<age>", minAge));
    SetText(view.AdvertisementText(), gdprLinksSettings.AdvertisementDescription);
    SetText(view.AnalyticsText(), gdprLinksSettings.AnalyticsDescription);
}

void GdprInterfaceController::InitializePartnersLink()
{
    SetText(view.AdvertisementPartnersLinks(),
            GdprLinksSettings::ConvertToText(gdprLinksSettings.AdvertisementPartnersURLs));
    SetText(view.AnalyticsAndSupportPartnersLinks(),
            GdprLinksSettings::ConvertToText(gdprLinksSettings.AnalyticsAndSupportPartnersURLs));
}

void GdprInterfaceController::OnConfirmButtonClick()
{
    // A missing switch counts as a refusal: with advertising on and no analytics switch, the
    // controller gets true and false. The switches are read before the view is destroyed.
    const CustomToggle* ads = view.ShareAdvertisementData();
    const CustomToggle* analytics = view.ShareAnalyticsData();
    gdprController.AcceptPrivacyPolicy(ads && ads->IsOn(), analytics && analytics->IsOn());
    view.Destroy();
}

void GdprInterfaceController::OnPrivacyPolicyAcceptChange(bool accept)
{
    if (engine::Button* confirm = view.ConfirmButton())
        confirm->SetInteractable(accept);
    if (engine::Button* learnMore = view.LearnMoreButton())
        learnMore->SetInteractable(accept);
}

void GdprInterfaceController::OnOpenPrivacyPolicyClick()
{
    engine::Application::OpenURL(gdprLinksSettings.PrivacyPolicyURL);
}

void GdprInterfaceController::OnOpenAnalyticsPartnersClick()
{
    if (engine::SceneObject* choices = view.CheckMarks())
        choices->SetActive(false);
    if (engine::SceneObject* partners = view.PartnersLinks())
        partners->SetActive(true);
}

// Both partner buttons open the same panel, since InitializePartnersLink has already filled both
// lists.
void GdprInterfaceController::OnOpenAdvertisementsPartnersClick()
{
    OnOpenAnalyticsPartnersClick();
}

void GdprInterfaceController::OnClosePartnersLinksClick()
{
    if (engine::SceneObject* choices = view.CheckMarks())
        choices->SetActive(true);
    if (engine::SceneObject* partners = view.PartnersLinks())
        partners->SetActive(false);
}

} // namespace GDPR
