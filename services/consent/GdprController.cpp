/*
 * Turns stored consent, or the answer of a region check, into notices for the rest of the program.
 * GetGdprState either replays the stored choices or goes through ServerRequest to OnResponse,
 * which settles consent or asks for the dialog. The dialog's AcceptPrivacyPolicy writes to the
 * model, whose event comes back to the handlers subscribed in Initialize, and those raise the
 * notices. So Initialize must run before the dialog can confirm.
 */
#include "services/consent/GdprController.h"

#include "engine/core/Console.h"
#include "services/analytics/Analytics.h"
#include "services/consent/GdprLinksSettings.h"
#include "services/consent/GdprResponse.h"
#include "services/consent/PreferencesDataStorage.h"
#include "services/consent/WWWTask.h"

#include <exception>

namespace GDPR
{
namespace
{
struct Notices
{
    engine::MulticastEvent<> accepted;
    engine::MulticastEvent<bool> advertising;
    engine::MulticastEvent<bool> analytics;
};

// Never destroyed: clients held by other statics unsubscribe at exit, in no fixed order.
Notices& N()
{
    static Notices* notices = new Notices;
    return *notices;
}

// One failing subscriber must not keep the others (the ads, the waiter) from hearing about consent.
auto Guard(const char* notice)
{
    // Wraps the call to a subscriber, so an exception ends here and the next one still runs. It
    // keeps only the pointer to the name, so pass a string literal.
    return [notice](auto&& call)
    {
        try
        {
            call();
        }
        catch (const std::exception& e)
        {
            engine::Console::LogError(std::string("GdprController: a ") + notice +
                                      " subscriber failed: " + e.what());
        }
        catch (...)
        {
            engine::Console::LogError(std::string("GdprController: a ") + notice + " subscriber failed");
        }
    };
}
} // namespace

// The model holds a reference to the storage, so m_ownStorage must stay declared before
// m_ownModel: members are built in declaration order and destroyed in reverse.
GdprController::GdprController()
    : m_ownStorage(std::make_unique<PreferencesDataStorage>()),
      m_ownModel(std::make_unique<GdprModel>(*m_ownStorage)), gdprModel(m_ownModel.get())
{
}

GdprController::GdprController(GdprModel& model, WWWTask& task, const GdprLinksSettings* links)
    : gdprModel(&model), wwwTask(&task), settings(links)
{
}

void GdprController::Attach(GdprModel& model, WWWTask& task, const GdprLinksSettings* links)
{
    // The tokens belong to the old model, so they are removed before the pointer changes; call
    // Initialize afterwards to subscribe to the new one.
    Dispose();
    gdprModel = &model;
    wwwTask = &task;
    settings = links;
}

GdprController::~GdprController()
{
    Dispose();
}

void GdprController::Initialize()
{
    // The token is 0 when the policy is already accepted, as the model then drops the handler. Run
    // Dispose before a second Initialize, or the first tokens are overwritten and can no longer be
    // removed.
    m_acceptedToken = gdprModel->AddPrivacyPolicyAccepted([this](bool ads, bool analytics)
                                                          { OnPrivacyPolicyAccepted(ads, analytics); });
    m_adsToken =
        gdprModel->ShareAdvertisementDataChanged.Add([this](bool v) { OnShareAdvertisementDataChanged(v); });
    m_analyticsToken =
        gdprModel->ShareAnalyticsDataChanged.Add([this](bool v) { OnShareAnalyticsDataChanged(v); });
}

void GdprController::Dispose()
{
    // Touches the model only while subscribed: the root may already have let it go.
    if (m_acceptedToken || m_adsToken || m_analyticsToken)
    {
        gdprModel->RemovePrivacyPolicyAccepted(m_acceptedToken);
        gdprModel->ShareAdvertisementDataChanged.Remove(m_adsToken);
        gdprModel->ShareAnalyticsDataChanged.Remove(m_analyticsToken);
    }
    // Zero means not subscribed, so a repeated Dispose leaves the model alone.
    m_acceptedToken = m_adsToken = m_analyticsToken = 0;
}

engine::Task<bool> GdprController::GetGdprState()
{
    showGdprDialogCompletionSource = engine::CompletionSource<bool>();
    // Taken before the check starts, because without a region check ServerRequest settles the
    // source before it returns.
    m_showGdprDialog = showGdprDialogCompletionSource.GetTask();
    // Reading FirstRun marks the first run done, so it is read first and only once.
    if (gdprModel->FirstRun() || !gdprModel->DialogShown() || !gdprModel->AcceptPrivacyPolicy())
        ServerRequest();
    else
    {
        showGdprDialogCompletionSource.TrySetResult(false);
        RaiseAdvertising(gdprModel->ShareAdvertisementData());
        RaiseAnalytics(gdprModel->ShareAnalyticsAndSupportData());
        RaiseAccepted();
    }
    return m_showGdprDialog;
}

void GdprController::ServerRequest()
{
    if (!wwwTask)
    {
        engine::Console::LogError("GdprController: no region check attached; asking as for a failed check");
        OnResponse(WWWTask::FailedResponse());
        return;
    }
    wwwTask->WebRequest(settings ? settings->ProdCheckServerURL : std::string(),
                        [this](const GdprResponse& response) { OnResponse(response); });
}

void GdprController::OnResponse(const GdprResponse& response)
{
    gdprModel->SetDialogType(response.DialogType());
    if (response.DialogType() != DialogType::None)
    {
        OnNeedShowDialog(response.minAge);
        return;
    }
    // Both flags can be set here when only the first-run marker was absent; the stored choices
    // then win over the grant below.
    if (gdprModel->DialogShown() && gdprModel->AcceptPrivacyPolicy())
    {
        RaiseAdvertising(gdprModel->ShareAdvertisementData());
        RaiseAnalytics(gdprModel->ShareAnalyticsAndSupportData());
        if (gdprModel->AcceptPrivacyPolicy())
            RaiseAccepted();
    }
    else
    {
        // No dialog for this region: both choices hold for this run only; nothing is stored.
        RaiseAdvertising(true);
        RaiseAnalytics(true);
        RaiseAccepted();
    }
    showGdprDialogCompletionSource.TrySetResult(false);
}

void GdprController::OnNeedShowDialog(int minAge)
{
    // This alone does not settle consent: GetGdprState asks the server again until the policy is
    // accepted too.
    gdprModel->SetDialogShown(true);
    gdprModel->SetMinAge(minAge);
    // The age is set first, so code woken by the result can read it.
    showGdprDialogCompletionSource.TrySetResult(true);
}

void GdprController::AcceptPrivacyPolicy(bool shareAdvertisementData, bool shareAnalyticsData)
{
    // The choices go in first because SetAcceptPrivacyPolicy reads them back from storage for its
    // event. These plain setters raise nothing, so the choice notices do not go out twice.
    gdprModel->SetShareAdvertisementData(shareAdvertisementData);
    gdprModel->SetShareAnalyticsAndSupportData(shareAnalyticsData);
    gdprModel->SetAcceptPrivacyPolicy(true);
}

void GdprController::OnPrivacyPolicyAccepted(bool acceptShareAdsData, bool acceptShareAnalyticsData)
{
    RaiseAdvertising(acceptShareAdsData);
    RaiseAnalytics(acceptShareAnalyticsData);
    RaiseAccepted();
    // Sent last, after analytics subscribers have heard the player's choice.
    Analytics::GdprAndCcpaAcceptedEvent();
}

// The model raises this event before it stores. When the choice goes from false to true,
// subscribers receive true while IsAdvertisementDataSharing still returns false, so they must use
// the value passed.
void GdprController::OnShareAdvertisementDataChanged(bool acceptShareAdsData)
{
    RaiseAdvertising(acceptShareAdsData);
}

void GdprController::OnShareAnalyticsDataChanged(bool acceptShareAnalyticsData)
{
    RaiseAnalytics(acceptShareAnalyticsData);
}

bool GdprController::SettingsAvailable() const
{
    return gdprModel->DialogShown() && gdprModel->AcceptPrivacyPolicy();
}

GDPR::DialogType GdprController::DialogType() const
{
    return gdprModel->DialogType();
}

bool GdprController::IsAdvertisementDataSharing() const
{
    return gdprModel->ShareAdvertisementData();
}

bool GdprController::IsAnalyticsDataSharing() const
{
    return gdprModel->ShareAnalyticsAndSupportData();
}

engine::MulticastEvent<>& GdprController::PrivacyPolicyAccepted()
{
    return N().accepted;
}

engine::MulticastEvent<bool>& GdprController::ShareAdvertisementDataValueSet()
{
    return N().advertising;
}

engine::MulticastEvent<bool>& GdprController::ShareAnalyticsDataValueSet()
{
    return N().analytics;
}

// The notices outlive each controller, so subscribers would otherwise carry over from one test to
// the next.
void GdprController::ResetForTests()
{
    N().accepted.Clear();
    N().advertising.Clear();
    N().analytics.Clear();
}

void GdprController::RaiseAdvertising(bool value)
{
    N().advertising.RaiseGuarded(Guard("ShareAdvertisementDataValueSet"), value);
}

void GdprController::RaiseAnalytics(bool value)
{
    N().analytics.RaiseGuarded(Guard("ShareAnalyticsDataValueSet"), value);
}

void GdprController::RaiseAccepted()
{
    N().accepted.RaiseGuarded(Guard("PrivacyPolicyAccepted"));
}

} // namespace GDPR
