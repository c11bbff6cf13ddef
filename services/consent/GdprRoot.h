#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/consent/GdprController.h"
#include "services/consent/IAsyncProcessor.h"

#include <memory>

namespace engine
{
class SceneObject;
}

namespace GDPR
{
class GdprInterfaceController;
class GdprLinksSettings;
class GdprModel;
class OfflineCountryLimitations;
class PreferencesDataStorage;
class PrivacySettingsWindowController;
class PrivacySettingsWindowView;
class WWWTask;

/// The consent module's root in the launcher scene, kept across loads (the first copy wins): builds the
/// model, the region check and the controller when created, settles consent at once (replaying stored
/// choices) or opens the consent dialog, and opens the privacy settings window on request. It must come
/// after the start-up object, whose services subscribe to the consent notices.
class GdprRoot : public engine::Component, public IAsyncProcessor
{
  public:
    static void RegisterFields(engine::TypeBuilder<GdprRoot>& t);

    GdprRoot();
    ~GdprRoot() override;

    /// The first root created; reads as null before one was created or after it was destroyed.
    static engine::Ref<GdprRoot> Instance;
    /// The controller.
    GDPR::GdprController* GdprController() { return &gdprController; }
    /// True when the privacy settings may open (the dialog was shown and accepted).
    bool SettingsAvailable() const;
    /// Waits for the consent state and opens the dialog when it is needed.
    void CheckGdpr();
    /// Opens the privacy settings window (built on first use).
    void ShowPrivacySettings();
    engine::RoutineHandle StartAsync(engine::Routine routine) override;

    engine::Ref<GdprLinksSettings> gdprLinksSettings;
    engine::Ref<OfflineCountryLimitations> offlineCountryLimitations;
    engine::TemplateRef gdprInterfaceViewReference;
    engine::TemplateRef privacySettingsWindowViewReference;
    engine::TemplateRef ownCanvasRef;
    engine::TemplateRef eventSystemRef;

    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<PrivacySettingsWindowView> privacySettingView;
    std::unique_ptr<GdprModel> gdprModel;
    /// Declared after the model: destroyed first.
    GDPR::GdprController gdprController;
    std::unique_ptr<GdprInterfaceController> gdprInterfaceController;
    std::unique_ptr<PrivacySettingsWindowController> privacySettingsWindowController;

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void OnGdprState(bool showDialog);

    std::unique_ptr<PreferencesDataStorage> m_storage;
    std::unique_ptr<WWWTask> m_wwwTask;
};

} // namespace GDPR
