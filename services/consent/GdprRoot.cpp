/*
 * Builds the consent module and decides when its two windows appear. On creation the root makes
 * the storage, the model on top of it and the region check, attaches the controller to them and
 * asks it for the consent state; an answer of true builds the consent dialog. The privacy settings
 * window takes a separate path: it is built on request and works on the same model. The root owns
 * these objects while they refer to one another, so they are built from the storage up and
 * released in the opposite direction.
 */
#include "services/consent/GdprRoot.h"

#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "services/consent/GdprController.h"
#include "services/consent/GdprInterfaceController.h"
#include "services/consent/GdprInterfaceView.h"
#include "services/consent/GdprLinksSettings.h"
#include "services/consent/GdprModel.h"
#include "services/consent/OfflineCountryLimitations.h"
#include "services/consent/PreferencesDataStorage.h"
#include "services/consent/PrivacySettingsWindowController.h"
#include "services/consent/PrivacySettingsWindowView.h"
#include "services/consent/WWWTask.h"

namespace GDPR
{
engine::Ref<GdprRoot> GdprRoot::Instance;

namespace
{

// A root without authored settings still settles consent (the check fails and asks for the dialog).
const GdprLinksSettings& EmptySettings()
{
    // A function static, because the window controllers keep a reference to the settings after the
    // call that passed them has returned.
    static const GdprLinksSettings settings;
    return settings;
}
} // namespace

// Binds the authored references by name. The members canvas and privacySettingView are left out
// because they are filled at run time.
void GdprRoot::RegisterFields(engine::TypeBuilder<GdprRoot>& t)
{
    t.Field("gdprLinksSettings", &GdprRoot::gdprLinksSettings);
    t.Field("offlineCountryLimitations", &GdprRoot::offlineCountryLimitations);
    t.Field("gdprInterfaceViewReference", &GdprRoot::gdprInterfaceViewReference);
    t.Field("privacySettingsWindowViewReference", &GdprRoot::privacySettingsWindowViewReference);
    t.Field("ownCanvasRef", &GdprRoot::ownCanvasRef);
    t.Field("eventSystemRef", &GdprRoot::eventSystemRef);
    t.Method("ShowPrivacySettings", &GdprRoot::ShowPrivacySettings);
}

// Defaulted here and not in the header, where the types held by the unique_ptr members are only
// declared; destroying such a member needs the complete type.
GdprRoot::GdprRoot() = default;
GdprRoot::~GdprRoot()
{
    // Users before what they use: the windows and the controller hold the model, the model the storage.
    privacySettingsWindowController.reset();
    gdprInterfaceController.reset();
    gdprController.Dispose();
    gdprModel.reset();
    m_wwwTask.reset();
    m_storage.reset();
}

void GdprRoot::OnCreate()
{
    // A later root removes its whole scene object and stops before building anything, so the first
    // root's model and controller stay the ones in use.
    if (Instance)
    {
        engine::Object::Destroy(GetSceneObject());
        return;
    }
    Instance = engine::Ref<GdprRoot>(this);

    // The search for a Canvas has to come before the root makes its own, which could otherwise be
    // found and keep the event system from being created.
    if (!engine::SceneObject::FindObjectOfType<engine::Canvas>(true) && eventSystemRef)
        eventSystemRef.Instantiate();
    if (ownCanvasRef)
        canvas = engine::Ref<engine::SceneObject>(ownCanvasRef.Instantiate(GetTransform()));
    // A missing asset is only reported: the controller is attached with a null settings pointer
    // and the check still runs.
    if (!gdprLinksSettings)
        engine::Console::LogError("GdprRoot: no gdprLinksSettings; the region check has no address");

    m_storage = std::make_unique<PreferencesDataStorage>();
    gdprModel = std::make_unique<GdprModel>(*m_storage);
    m_wwwTask = std::make_unique<WWWTask>(*this);
    m_wwwTask->minAge = 16;
    m_wwwTask->waitTime = 5.f;
    // The controller is handed the model and the task by reference, so both must exist by now, and
    // it is attached before it is initialized and asked for the state.
    gdprController.Attach(*gdprModel, *m_wwwTask, gdprLinksSettings.Get());
    gdprController.Initialize();
    CheckGdpr();
    engine::SceneObject::KeepAcrossLoads(GetSceneObject());
}

void GdprRoot::OnDestroy()
{
    // A duplicate destroyed by OnCreate also ends up here; without this test it would clear the
    // reference to the surviving root.
    if (Instance.Get() != this)
        return;
    Instance = {};
}

bool GdprRoot::SettingsAvailable() const
{
    return gdprController.SettingsAvailable();
}

void GdprRoot::CheckGdpr()
{
    // The answer can arrive frames later. The continuation holds a Ref instead of a bare this, so
    // it does nothing if the root was destroyed meanwhile.
    engine::Ref<GdprRoot> self(this);
    gdprController.GetGdprState().ContinueWith(
        [self](bool showDialog)
        {
            if (GdprRoot* root = self.Get())
                root->OnGdprState(showDialog);
        });
}

void GdprRoot::OnGdprState(bool showDialog)
{
    if (!showDialog)
        return;
    // Without an own canvas the dialog is placed under the root's own transform.
    engine::Transform* parent = canvas ? canvas->GetTransform() : GetTransform();
    auto* view = gdprInterfaceViewReference.InstantiateAs<GdprInterfaceView>(parent);
    if (!view)
    {
        engine::Console::LogError("GdprRoot: the consent view template has no GdprInterfaceView");
        return;
    }
    const GdprLinksSettings& links = gdprLinksSettings ? *gdprLinksSettings : EmptySettings();
    gdprInterfaceController = std::make_unique<GdprInterfaceController>(*view, gdprController, links);
    // The word for the model's minimum age, for example "sixteen" for 16 if the asset lists it so;
    // without the asset the dialog gets an empty text.
    const std::string word = offlineCountryLimitations
                                 ? offlineCountryLimitations->GetWordFromAge(gdprModel->MinAge())
                                 : std::string();
    gdprInterfaceController->Initialize(word);
}

void GdprRoot::ShowPrivacySettings()
{
    // Both must be alive for reuse: the controller refers to the view, so a view destroyed in the
    // meantime calls for a new window and a new controller.
    if (privacySettingsWindowController && privacySettingView)
    {
        privacySettingsWindowController->Show();
        return;
    }
    engine::Transform* parent = canvas ? canvas->GetTransform() : GetTransform();
    auto* view = privacySettingsWindowViewReference.InstantiateAs<PrivacySettingsWindowView>(parent);
    if (!view)
    {
        engine::Console::LogError(
            "GdprRoot: the privacy settings window has no template with a PrivacySettingsWindowView");
        return;
    }
    privacySettingView = engine::Ref<PrivacySettingsWindowView>(view);
    const GdprLinksSettings& links = gdprLinksSettings ? *gdprLinksSettings : EmptySettings();
    privacySettingsWindowController =
        std::make_unique<PrivacySettingsWindowController>(*gdprModel, links, *view, canvas.Get());
    // Runs once for each built window, since it adds the click listeners; reopening goes through
    // Show alone.
    privacySettingsWindowController->Initialize();
    privacySettingsWindowController->Show();
}

// Lets WWWTask, which is no scene component, run its polling routine on this component.
engine::RoutineHandle GdprRoot::StartAsync(engine::Routine routine)
{
    return StartRoutine(std::move(routine));
}

} // namespace GDPR
