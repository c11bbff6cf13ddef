#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "screens/popups/Popup.h"

/// The start menu, the registry's default screen: start, settings, shop and privacy buttons. On its
/// first frame it picks a level whose trophy is missing and previews the level.
class PopupMenu : public Popup
{
  public:
    /// Closes the menu, then starts the level.
    void ClickStartGame();
    /// Opens the settings screen.
    void OnSettingsButtonClick();
    /// Opens the shop screen.
    void OpenShop();
    /// Opens the consent module's privacy settings.
    void OnGDPRButtonClick();

    /// The search of the first level without a trophy (skipped when a level is forced): sets
    /// GameData::RestartedLevelID to it, or leaves it when every searched level has one.
    static void ChooseLevelWithoutTrophy();

    static void RegisterFields(engine::TypeBuilder<PopupMenu>& t);

    /// The privacy-settings button.
    engine::Ref<engine::SceneObject> m_gdprButton;

  protected:
    void OnStart() override;
};
