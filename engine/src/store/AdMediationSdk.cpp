/*
 * Holds the program's one current ad SDK and makes a desktop one on first use if none is
 * installed.
 */
#include "engine/store/AdMediationSdk.h"

#include "engine/store/DesktopAdSdk.h"

#include <utility>

namespace engine
{

namespace
{
std::unique_ptr<AdMediationSdk>& Installed()
{
    static std::unique_ptr<AdMediationSdk> sdk;
    return sdk;
}
} // namespace

void AdSdkEvents::Clear()
{
    rewardedVideoOpened.Clear();
    rewardedVideoClicked.Clear();
    rewardedVideoClosed.Clear();
    rewardedVideoAvailabilityChanged.Clear();
    rewardedVideoRewarded.Clear();
    rewardedVideoShowFailed.Clear();
    rewardedVideoStarted.Clear();
    rewardedVideoEnded.Clear();
    interstitialReady.Clear();
    interstitialLoadFailed.Clear();
    interstitialShowSucceeded.Clear();
    interstitialClosed.Clear();
    interstitialShowFailed.Clear();
}

AdMediationSdk& AdMediationSdk::Current()
{
    std::unique_ptr<AdMediationSdk>& sdk = Installed();
    // This also runs after Install was given null, so the next call gets a fresh desktop SDK.
    if (!sdk)
        sdk = std::make_unique<DesktopAdSdk>();
    return *sdk;
}

void AdMediationSdk::Install(std::unique_ptr<AdMediationSdk> sdk)
{
    // The assignment destroys the previous SDK, so a reference taken earlier from Current must not
    // be used afterwards.
    Installed() = std::move(sdk);
}

} // namespace engine
