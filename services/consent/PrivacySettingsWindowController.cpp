/*
 * Moves the two consent choices between the model and the window's switches. Show loads the stored
 * values into the switches, which then hold the player's edits; the model changes only in
 * ApplyChanges, reached from Save when both are on or from the confirmation page. Initialize must
 * run once before the first Show, as it connects the buttons and fills the partner texts.
 */
#include "services/consent/PrivacySettingsWindowController.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/analytics/Analytics.h"
#include "services/consent/CustomToggle.h"
#include "services/consent/GdprLinksSettings.h"
#include "services/consent/GdprModel.h"
#include "services/consent/PrivacySettingsWindowView.h"

namespace GDPR
{
namespace
{
// A button missing from the template is skipped, which leaves its action without a trigger.
void OnClick(engine::Button* button, std::function<void()> handler)
{
    if (button)
        button->OnClick().AddListener(std::move(handler));
}

// A missing switch counts as off, so Save then asks for confirmation and confirming stores false
// for it.
bool IsOn(const CustomToggle* toggle)
{
    return toggle && toggle->IsOn();
}

void SetConfirmation(PrivacySettingsWindowView& view, bool shown)
{
    if (engine::SceneObject* page = view.ConfirmationScreen())
        page->SetActive(shown);
}
} // namespace

PrivacySettingsWindowController::PrivacySettingsWindowController(GdprModel& model,
                                                                 const GdprLinksSettings& settings,
                                                                 PrivacySettingsWindowView& view_,
                                                                 engine::SceneObject* canvas)
    : gdprModel(model), gdprLinksSettings(settings), mainCanvas(canvas), view(view_)
{
}

// Call it once per view: each call adds another set of listeners, and a second set would make one
// click save and send the event twice.
void PrivacySettingsWindowController::Initialize()
{
    OnClick(view.BackToSettingsButton(), [this] { OnBackToSettingsButtonClick(); });
    OnClick(view.BackToChoicesButton(), [this] { OnBackToChoicesButtonClick(); });
    OnClick(view.SaveMyChoicesButton(), [this] { OnSaveMyChoicesButtonClick(); });
    OnClick(view.ConfirmChangesButton(), [this] { OnConfirmChangesButtonClick(); });
    InitializePartnersLink();
    InitializeChoices();
}

void PrivacySettingsWindowController::Show()
{
    engine::SceneObject* window = view.GetSceneObject();
    window->SetActive(true);
    if (mainCanvas)
        window->GetTransform()->SetParent(mainCanvas->GetTransform(), false);
    window->GetTransform()->SetAsLastSibling();
    // Reloads the stored values, which drops edits left in the switches when the window was closed
    // without saving.
    InitializeChoices();
}

void PrivacySettingsWindowController::InitializePartnersLink()
{
    if (engine::Text* ads = view.AdsPartnersLinks())
        ads->SetText(gdprLinksSettings.GetAdsUrlsText());
    if (engine::Text* analytics = view.AnalyticsPartnersLinks())
        analytics->SetText(gdprLinksSettings.GetSupportUrlsText());
}

void PrivacySettingsWindowController::InitializeChoices()
{
    if (CustomToggle* ads = view.ShareAdvertisementDataToggle())
        ads->SetIsOn(gdprModel.ShareAdvertisementData());
    if (CustomToggle* analytics = view.ShareAnalyticsAndSupportDataToggle())
        analytics->SetIsOn(gdprModel.ShareAnalyticsAndSupportData());
}

void PrivacySettingsWindowController::ApplyChanges()
{
    // Both switches are read before either setter runs, so a listener reacting to the first notice
    // cannot alter the second value or the event.
    const bool ads = IsOn(view.ShareAdvertisementDataToggle());
    const bool analytics = IsOn(view.ShareAnalyticsAndSupportDataToggle());
    gdprModel.SetShareAdvertisementDataNotify(ads);
    gdprModel.SetShareAnalyticsAndSupportDataNotify(analytics);
    Analytics::GdprAndCcpaSettingsSavedEvent(ads, analytics);
}

void PrivacySettingsWindowController::CloseWindow()
{
    view.GetSceneObject()->SetActive(false);
}

void PrivacySettingsWindowController::OnSaveMyChoicesButtonClick()
{
    // Looks at the current switches, not at what changed: a choice that was already stored as off
    // leads to the confirmation page as well. With ads on and analytics off, nothing is stored
    // until the player confirms.
    if (IsOn(view.ShareAdvertisementDataToggle()) && IsOn(view.ShareAnalyticsAndSupportDataToggle()))
    {
        ApplyChanges();
        CloseWindow();
        return;
    }
    SetConfirmation(view, true);
}

void PrivacySettingsWindowController::OnConfirmChangesButtonClick()
{
    ApplyChanges();
    // Show does not hide this page, so it is hidden here for the window to reopen on the choices.
    SetConfirmation(view, false);
    CloseWindow();
}

void PrivacySettingsWindowController::OnBackToChoicesButtonClick()
{
    // Nothing is stored and the switches keep their edits, so the player goes on where they left
    // off.
    SetConfirmation(view, false);
}

void PrivacySettingsWindowController::OnBackToSettingsButtonClick()
{
    // Leaves without touching the model; the next Show restores the switches from it.
    CloseWindow();
}

} // namespace GDPR
