#pragma once

#include "engine/core/MulticastEvent.h"
#include "engine/time/CompletionSource.h"
#include "services/consent/DialogType.h"
#include "services/consent/GdprModel.h"
#include "services/consent/IDataStorage.h"

#include <memory>

namespace GDPR
{
class GdprLinksSettings;
struct GdprResponse;
class WWWTask;

/// Settles the player's consent at start-up: replays stored choices at once, or asks the check server
/// which dialog applies and either opens it (through ShowGdprDialog) or grants both choices for this
/// run. It ends by raising the three process-wide consent notices, in the order advertising choice,
/// analytics choice, policy accepted. Main thread only.
class GdprController
{
  public:
    /// Stored preference keys of the two flags SettingsAvailable reads.
    static constexpr const char* DialogShownKey = "DialogShown";
    static constexpr const char* AcceptPrivacyPolicyKey = "AcceptPrivacyPolicy";

    /// A controller over a model of its own on the stored preferences, with no region check until
    /// Attach gives it one (the consent root's member before its creation, and readers of the flags).
    GdprController();
    /// Model, task and settings are not owned; they must outlive the controller.
    GdprController(GdprModel& gdprModel, WWWTask& wwwTask, const GdprLinksSettings* settings);
    ~GdprController();
    GdprController(const GdprController&) = delete;
    GdprController& operator=(const GdprController&) = delete;

    /// Points the controller at the root's model, region check and settings (before Initialize).
    void Attach(GdprModel& gdprModel, WWWTask& wwwTask, const GdprLinksSettings* settings);

    /// Subscribes to the model's three events.
    void Initialize();
    /// Removes the three model subscriptions.
    void Dispose();

    /// Starts this start's check; the task (also ShowGdprDialog) reads true when the dialog must show,
    /// false when consent is settled without one.
    engine::Task<bool> GetGdprState();
    /// The task of the last GetGdprState (a default task before).
    engine::Task<bool> ShowGdprDialog() const { return m_showGdprDialog; }
    void SetShowGdprDialog(engine::Task<bool> task) { m_showGdprDialog = std::move(task); }

    /// Called by the consent dialog: stores both choices, then the acceptance (which raises the notices
    /// and sends the consent event).
    void AcceptPrivacyPolicy(bool shareAdvertisementData, bool shareAnalyticsData);

    /// True when the dialog was shown and the policy accepted (the privacy settings may open).
    bool SettingsAvailable() const;
    /// The stored dialog type.
    GDPR::DialogType DialogType() const;
    bool IsAdvertisementDataSharing() const;
    bool IsAnalyticsDataSharing() const;

    /// Process-wide notices; every subscriber runs even when an earlier one throws (the failure is
    /// logged). Subscribers remove themselves by token.
    static engine::MulticastEvent<>& PrivacyPolicyAccepted();
    static engine::MulticastEvent<bool>& ShareAdvertisementDataValueSet();
    static engine::MulticastEvent<bool>& ShareAnalyticsDataValueSet();
    /// Drops every notice subscriber (tests).
    static void ResetForTests();

  private:
    void ServerRequest();
    void OnResponse(const GdprResponse& response);
    void OnNeedShowDialog(int minAge);
    void OnPrivacyPolicyAccepted(bool acceptShareAdsData, bool acceptShareAnalyticsData);
    void OnShareAdvertisementDataChanged(bool acceptShareAdsData);
    void OnShareAnalyticsDataChanged(bool acceptShareAnalyticsData);
    static void RaiseAdvertising(bool value);
    static void RaiseAnalytics(bool value);
    static void RaiseAccepted();

    std::unique_ptr<IDataStorage> m_ownStorage;
    std::unique_ptr<GdprModel> m_ownModel;
    GdprModel* gdprModel = nullptr;
    WWWTask* wwwTask = nullptr;
    const GdprLinksSettings* settings = nullptr;
    engine::CompletionSource<bool> showGdprDialogCompletionSource;
    engine::Task<bool> m_showGdprDialog;
    GdprModel::AcceptedEvent::Token m_acceptedToken = 0;
    GdprModel::ChoiceEvent::Token m_adsToken = 0;
    GdprModel::ChoiceEvent::Token m_analyticsToken = 0;
};

} // namespace GDPR
