#pragma once

namespace engine
{
class SceneObject;
}

namespace GDPR
{
class GdprLinksSettings;
class GdprModel;
class PrivacySettingsWindowView;

/// Drives the privacy settings window: shows the stored choices, saves them at once when both stay on,
/// asks for confirmation when one was turned off, and sends the settings event on every save.
class PrivacySettingsWindowController
{
  public:
    /// None is owned; all outlive the controller (the window is only deactivated when closed).
    PrivacySettingsWindowController(GdprModel& gdprModel, const GdprLinksSettings& gdprLinksSettings,
                                    PrivacySettingsWindowView& view, engine::SceneObject* mainCanvas);

    void Initialize();
    /// Activates the window on top of the consent canvas with the stored choices.
    void Show();
    void InitializePartnersLink();
    void InitializeChoices();
    /// Stores both switches through the notifying setters, then sends the settings event (also when
    /// nothing changed).
    void ApplyChanges();
    void CloseWindow();

    void OnSaveMyChoicesButtonClick();
    void OnConfirmChangesButtonClick();
    void OnBackToChoicesButtonClick();
    void OnBackToSettingsButtonClick();

  private:
    GdprModel& gdprModel;
    const GdprLinksSettings& gdprLinksSettings;
    engine::SceneObject* mainCanvas;
    PrivacySettingsWindowView& view;
};

} // namespace GDPR
