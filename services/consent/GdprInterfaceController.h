#pragma once

#include <string>

namespace GDPR
{
class GdprController;
class GdprInterfaceView;
class GdprLinksSettings;

/// Drives the consent dialog: fills its texts, shows the partner lists on demand, lets the player
/// confirm only with the policy accepted, and hands the two choices to the consent controller.
class GdprInterfaceController
{
  public:
    /// None is owned; the view is destroyed by the confirmation, the others outlive the controller.
    GdprInterfaceController(GdprInterfaceView& view, GdprController& gdprController,
                            const GdprLinksSettings& gdprLinksSettings);

    /// Wires the buttons and the accept switch and fills the texts; minAge is the age word.
    void Initialize(const std::string& minAge);
    void InitializePartnersLink();

    void OnConfirmButtonClick();
    void OnPrivacyPolicyAcceptChange(bool accept);
    void OnOpenPrivacyPolicyClick();
    void OnOpenAnalyticsPartnersClick();
    void OnOpenAdvertisementsPartnersClick();
    void OnClosePartnersLinksClick();

  private:
    GdprInterfaceView& view;
    GdprController& gdprController;
    const GdprLinksSettings& gdprLinksSettings;
};

} // namespace GDPR
