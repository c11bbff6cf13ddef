/*
 * Supplies the settings behind the simulated desktop services, among them the advertising id and
 * the ad network. Get returns the loaded DesktopServices resource or, without one, a set of
 * built-in defaults, so callers need no null check. AdvertisingId answers from the same settings
 * through a callback posted to the main thread.
 */
#include "engine/store/DesktopServices.h"

#include "engine/content/Resources.h"
#include "engine/content/TypeBuilder.h"
#include "engine/frame/Engine.h"

#include <utility>

namespace engine
{

void DesktopServices::RegisterFields(TypeBuilder<DesktopServices>& t)
{
    t.Field("m_advertisingId", &DesktopServices::m_advertisingId);
    t.Field("m_trackingEnabled", &DesktopServices::m_trackingEnabled);
    t.Field("m_facebookStartFrames", &DesktopServices::m_facebookStartFrames);
    t.Field("m_firebaseStartFrames", &DesktopServices::m_firebaseStartFrames);
    t.Field("m_firebaseDependencyStatus", &DesktopServices::m_firebaseDependencyStatus);
    t.Field("m_firebaseAppAvailable", &DesktopServices::m_firebaseAppAvailable);
    t.Field("m_remoteFetchFrames", &DesktopServices::m_remoteFetchFrames);
    t.Field("m_remoteFetchOutcome", &DesktopServices::m_remoteFetchOutcome);
    t.Field("m_remoteValuesFile", &DesktopServices::m_remoteValuesFile);

    // The ad simulation compares a draw from [0, 1) with the hit value and picks a delay in
    // seconds between the two latencies.
    t.Field("m_adInterstitialHit", &DesktopServices::m_adInterstitialHit);
    t.Field("m_adInterstitialLatencyMin", &DesktopServices::m_adInterstitialLatencyMin);
    t.Field("m_adInterstitialLatencyMax", &DesktopServices::m_adInterstitialLatencyMax);
    t.Field("m_adRewardedHit", &DesktopServices::m_adRewardedHit);
    t.Field("m_adRewardedLatencyMin", &DesktopServices::m_adRewardedLatencyMin);
    t.Field("m_adRewardedLatencyMax", &DesktopServices::m_adRewardedLatencyMax);
    // For an interstitial this is the time until it closes itself, for a rewarded video the time
    // until the reward is granted. Negative values count as zero.
    t.Field("m_adInterstitialSeconds", &DesktopServices::m_adInterstitialSeconds);
    t.Field("m_adRewardedSeconds", &DesktopServices::m_adRewardedSeconds);
    t.Field("m_adsCloseByThemselvesHeadless", &DesktopServices::m_adsCloseByThemselvesHeadless);
    t.Field("m_adsCloseByThemselves", &DesktopServices::m_adsCloseByThemselves);
    // Names the template that is instantiated under the ad host; its root needs a DesktopAdOverlay
    // component.
    t.Field("m_adOverlayTemplate", &DesktopServices::m_adOverlayTemplate);
}

const DesktopServices& DesktopServices::Get()
{
    static const DesktopServices defaults;
    // The resource is looked up on each call, so one that becomes loadable later takes over from
    // the defaults.
    if (const DesktopServices* loaded = Resources::Load<DesktopServices>("DesktopServices"))
        return *loaded;
    return defaults;
}

bool AdvertisingId::RequestAsync(Callback callback)
{
    // False means that nothing was posted and no answer will come.
    if (!callback)
        return false;
    // A phone answers from its services later; posting keeps callers from relying on a same-frame answer.
    Engine::PostToMainThread(
        [callback = std::move(callback)]
        {
            // Settings are read when the answer is delivered, not when it was requested.
            const DesktopServices& services = DesktopServices::Get();
            callback(services.m_advertisingId, services.m_trackingEnabled, std::string());
        });
    return true;
}

} // namespace engine
