#pragma once

#include "engine/core/MulticastEvent.h"
#include "services/consent/DialogType.h"

#include <string>

namespace GDPR
{
class IDataStorage;

/// The player's privacy choices, read from and written to storage on every access (only MinAge lives in
/// memory): whether the dialog was shown, whether the policy was accepted, the two sharing choices, the
/// dialog type of the region check and a first-run marker. Main thread only.
class GdprModel
{
  public:
    using AcceptedEvent = engine::MulticastEvent<bool, bool>;
    using ChoiceEvent = engine::MulticastEvent<bool>;

    /// The storage is not owned; it must outlive the model.
    explicit GdprModel(IDataStorage& dataStorage);

    /// True once the key "DialogShown" exists, whatever its value.
    bool DialogShown() const;
    void SetDialogShown(bool value);
    bool AcceptPrivacyPolicy() const;
    /// Stores the value, then raises privacyPolicyAccepted (any value) with the stored choices.
    void SetAcceptPrivacyPolicy(bool value);
    bool ShareAdvertisementData() const;
    void SetShareAdvertisementData(bool value);
    bool ShareAnalyticsAndSupportData() const;
    void SetShareAnalyticsAndSupportData(bool value);
    GDPR::DialogType DialogType() const;
    void SetDialogType(GDPR::DialogType value);
    /// True on the first read of an installation (the read stores the marker); false afterwards.
    bool FirstRun();
    int MinAge() const { return m_minAge; }
    void SetMinAge(int value) { m_minAge = value; }

    /// Reading gives ShareAdvertisementData; writing raises ShareAdvertisementDataChanged first, then
    /// stores (so a handler still reads the old value).
    bool ShareAdvertisementDataNotify() const { return ShareAdvertisementData(); }
    void SetShareAdvertisementDataNotify(bool value);
    /// As ShareAdvertisementDataNotify, for the analytics choice and ShareAnalyticsDataChanged.
    bool ShareAnalyticsAndSupportDataNotify() const { return ShareAnalyticsAndSupportData(); }
    void SetShareAnalyticsAndSupportDataNotify(bool value);

    /// Adds a handler to privacyPolicyAccepted only while the policy is not accepted; later additions
    /// are dropped silently (token 0).
    AcceptedEvent::Token AddPrivacyPolicyAccepted(AcceptedEvent::Handler handler);
    void RemovePrivacyPolicyAccepted(AcceptedEvent::Token token);

    const std::string dialogshown = "DialogShown";
    const std::string shareanalyticsandsupportdata = "ShareAnalyticsAndSupportData";
    const std::string shareadvertisementdata = "ShareAdvertisementData";
    const std::string acceptprivacypolicy = "AcceptPrivacyPolicy";
    const std::string firstrun = "FirstRun";
    const std::string dialogtype = "DialogType";

    /// Raised by every write of AcceptPrivacyPolicy (advertising, analytics).
    AcceptedEvent privacyPolicyAccepted;
    ChoiceEvent ShareAdvertisementDataChanged;
    ChoiceEvent ShareAnalyticsDataChanged;

  private:
    IDataStorage& dataStorage;
    int m_minAge = 0;
};

} // namespace GDPR
