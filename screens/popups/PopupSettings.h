#pragma once

#include "core/sound/SettingsConfig.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "screens/popups/Popup.h"
#include "screens/shop/AbstractCost.h"

/// The settings screen: the vibration switch, the social-follow reward, the terms and privacy pages.
class PopupSettings : public Popup
{
  public:
    /// Shows the vibration state and the follow button while the follow is not paid yet.
    void UpdateUI();
    void OnVibrateButtonClick();
    void OnInstagramButtonClick();
    void OnTermsButtonClick();
    void OnPrivacyPolicyButtonClick();
    /// Opens the stacked sound and information popup over this screen.
    void OnSoundAndInfoButtonClick();

    static void RegisterFields(engine::TypeBuilder<PopupSettings>& t);

    engine::Ref<engine::UiImage> m_vibrateImage;
    engine::Ref<engine::SceneObject> m_instagrammButtonReward;
    engine::Ref<InstagrammCost> m_instagrammCost;
    engine::Ref<SettingsConfig> m_settingsConfig;
    engine::Ref<engine::Sprite> m_vibrateOnSprite;
    engine::Ref<engine::Sprite> m_vibrateOffSprite;

  protected:
    void OnEnable() override { UpdateUI(); }
};
