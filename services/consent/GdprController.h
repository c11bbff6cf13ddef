#pragma once

namespace GDPR
{

/// The consent controller. Stand-in: it answers from the stored consent flags only; the region check,
/// the dialogs and the choices come with the consent module.
class GdprController
{
  public:
    /// Stored preference keys of the consent choices.
    static constexpr const char* DialogShownKey = "DialogShown";
    static constexpr const char* AcceptPrivacyPolicyKey = "AcceptPrivacyPolicy";

    /// True when the consent dialog was shown (the key exists, whatever its value) and the privacy
    /// policy was accepted (stored 1).
    bool SettingsAvailable() const;
};

} // namespace GDPR
