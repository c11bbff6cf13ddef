/*
 * Keeps the privacy choices in key-value storage and tells listeners about changes. The plain
 * setters of the two sharing choices only store; the Notify setters also raise a change event, and
 * SetAcceptPrivacyPolicy raises the accepted event with both choices read back. GdprController
 * subscribes to these events and passes them on, so write the choices before the acceptance.
 */
#include "services/consent/GdprModel.h"

#include "services/consent/IDataStorage.h"

namespace GDPR
{

GdprModel::GdprModel(IDataStorage& storage) : dataStorage(storage) {}

// Only the key's presence counts: after SetDialogShown(false) this still returns true.
bool GdprModel::DialogShown() const
{
    return dataStorage.HasKey(dialogshown);
}

void GdprModel::SetDialogShown(bool value)
{
    dataStorage.SetBool(dialogshown, value);
}

bool GdprModel::AcceptPrivacyPolicy() const
{
    return dataStorage.GetBool(acceptprivacypolicy);
}

void GdprModel::SetAcceptPrivacyPolicy(bool value)
{
    dataStorage.SetBool(acceptprivacypolicy, value);
    // Without listeners the two storage reads are skipped.
    if (privacyPolicyAccepted.HasHandlers())
        privacyPolicyAccepted.Raise(ShareAdvertisementData(), ShareAnalyticsAndSupportData());
}

bool GdprModel::ShareAdvertisementData() const
{
    return dataStorage.GetBool(shareadvertisementdata);
}

void GdprModel::SetShareAdvertisementData(bool value)
{
    dataStorage.SetBool(shareadvertisementdata, value);
}

bool GdprModel::ShareAnalyticsAndSupportData() const
{
    return dataStorage.GetBool(shareanalyticsandsupportdata);
}

void GdprModel::SetShareAnalyticsAndSupportData(bool value)
{
    dataStorage.SetBool(shareanalyticsandsupportdata, value);
}

GDPR::DialogType GdprModel::DialogType() const
{
    return static_cast<GDPR::DialogType>(dataStorage.GetInt(dialogtype));
}

void GdprModel::SetDialogType(GDPR::DialogType value)
{
    dataStorage.SetInt(dialogtype, static_cast<int>(value));
}

// Reading has a side effect: the first call stores the marker and returns true, and a second call
// in the same start already returns false. GdprController therefore reads it once per check.
bool GdprModel::FirstRun()
{
    if (dataStorage.HasKey(firstrun))
        return false;
    dataStorage.SetBool(firstrun, true);
    return true;
}

void GdprModel::SetShareAdvertisementDataNotify(bool value)
{
    ShareAdvertisementDataChanged.Raise(value);
    SetShareAdvertisementData(value);
}

void GdprModel::SetShareAnalyticsAndSupportDataNotify(bool value)
{
    ShareAnalyticsDataChanged.Raise(value);
    SetShareAnalyticsAndSupportData(value);
}

GdprModel::AcceptedEvent::Token GdprModel::AddPrivacyPolicyAccepted(AcceptedEvent::Handler handler)
{
    if (AcceptPrivacyPolicy())
        return 0;
    return privacyPolicyAccepted.Add(std::move(handler));
}

void GdprModel::RemovePrivacyPolicyAccepted(AcceptedEvent::Token token)
{
    privacyPolicyAccepted.Remove(token);
}

} // namespace GDPR
