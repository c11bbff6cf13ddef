#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/consent/GdprController.h"

namespace GDPR
{

/// The consent module's root component, kept across scene loads; the first copy is the instance.
/// Stand-in: it holds the controller and only logs the privacy-settings request.
class GdprRoot : public engine::Component
{
  public:
    /// The first root created; empty when the scene has none (the desktop build).
    static engine::Ref<GdprRoot> Instance;

    /// Opens the privacy-settings window (for now: an information line).
    void ShowPrivacySettings();

    GdprController gdprController;

  protected:
    void OnCreate() override;
};

} // namespace GDPR
