/*
 * Connects the settings buttons to stored game state, web pages and a further popup. The vibration
 * and follow handlers change GameData first and then call UpdateUI, which redraws from the stored
 * values, so the screen keeps no copy of its own. The follow reward arrives in a callback, while
 * the link handlers depend only on the settings config.
 */
#include "screens/popups/PopupSettings.h"

#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "screens/stacked/AbstractPopupController.h"

// Can be called at any time, as it only reads the state. The follow button is hidden once the
// subscription is stored, and an unset button or image is skipped.
void PopupSettings::UpdateUI()
{
    if (engine::SceneObject* button = m_instagrammButtonReward.Get())
        button->SetActive(!GameData::IsInstagramSubscribed()->Value());
    if (engine::UiImage* image = m_vibrateImage.Get())
        image->SetSprite(GameData::VibrateOn()->Value() ? m_vibrateOnSprite.Get() : m_vibrateOffSprite.Get());
}

void PopupSettings::OnVibrateButtonClick()
{
    const auto vibrate = GameData::VibrateOn();
    vibrate->SetValue(!vibrate->Value());
    // The handler does not touch the icon itself; without this call it would keep showing the
    // previous state.
    UpdateUI();
}

void PopupSettings::OnInstagramButtonClick()
{
    InstagrammCost* cost = m_instagrammCost.Get();
    if (!cost)
    {
        engine::Console::LogError("PopupSettings: m_instagrammCost is not set");
        return;
    }
    // A cost that cannot be unlocked now ends the click silently, with no reward and no redraw.
    if (!cost->CanUnlock())
        return;
    // Unlock may report back after the screen is gone, so the callback checks the Ref before
    // touching any member.
    const engine::Ref<PopupSettings> self(this);
    cost->Unlock(
        [self](bool success)
        {
            PopupSettings* screen = self.Get();
            if (!success || !screen)
                return;
            const SettingsConfig* config = screen->m_settingsConfig.Get();
            const auto money = GameData::Money();
            // With no config the reward is 0, yet the redraw still follows, so the button reflects
            // the new subscription state.
            money->SetValue(money->Value() + (config ? config->m_subscribtionReward : 0));
            screen->UpdateUI();
        },
        Mediation::VideoHandler::Type::None);
}

void PopupSettings::OnTermsButtonClick()
{
    // Without a config there is no address to open, and the click does nothing.
    if (const SettingsConfig* config = m_settingsConfig.Get())
        engine::Application::OpenURL(config->TermsUrl());
}

void PopupSettings::OnPrivacyPolicyButtonClick()
{
    if (const SettingsConfig* config = m_settingsConfig.Get())
        engine::Application::OpenURL(config->PrivacyUrl());
}

void PopupSettings::OnSoundAndInfoButtonClick()
{
    // The stacked popups live in their own template, out of this screen's reach by id.
    if (auto* controller = AbstractPopupController::AnyController())
        controller->SimpleShow("SettingsPopup");
    else
        engine::Console::LogError("PopupSettings: no stacked popup controller in the scene");
}

void PopupSettings::RegisterFields(engine::TypeBuilder<PopupSettings>& t)
{
    // The handlers are bound by these strings, so renaming a C++ member does not change the name
    // content uses.
    t.Field("m_vibrateImage", &PopupSettings::m_vibrateImage);
    t.Field("m_instagrammButtonReward", &PopupSettings::m_instagrammButtonReward);
    t.Field("m_instagrammCost", &PopupSettings::m_instagrammCost);
    t.Field("m_settingsConfig", &PopupSettings::m_settingsConfig);
    t.Field("m_vibrateOnSprite", &PopupSettings::m_vibrateOnSprite);
    t.Field("m_vibrateOffSprite", &PopupSettings::m_vibrateOffSprite);
    t.Method("UpdateUI", &PopupSettings::UpdateUI);
    t.Method("OnVibrateButtonClick", &PopupSettings::OnVibrateButtonClick);
    t.Method("OnInstagramButtonClick", &PopupSettings::OnInstagramButtonClick);
    t.Method("OnTermsButtonClick", &PopupSettings::OnTermsButtonClick);
    t.Method("OnPrivacyPolicyButtonClick", &PopupSettings::OnPrivacyPolicyButtonClick);
    t.Method("OnSoundAndInfoButtonClick", &PopupSettings::OnSoundAndInfoButtonClick);
}
