/*
 * Connects the ad-mediation SDK to the events of the mediation base. Initialize just stores the
 * callback and the wanted ad kinds; the SDK starts in InitializeAds, once the privacy policy is
 * accepted. From then on each SDK event goes through a wrapper made by Subscribe, which reaches
 * the client through the shared Link and calls the matching base raiser. The destructor empties
 * the Link before it removes the subscriptions, so late events find no client.
 */
#include "services/ads/IronSourceAds.h"

#include "core/settings/Settings.h"
#include "core/utils/Logger.h"
#include "engine/core/Text.h"
#include "engine/store/AdMediationSdk.h"

#include <utility>

namespace
{
// A function-local static is made on first use, so the key can be set from other start-up code
// whatever the order of static initialization.
std::string& StoredAppKey()
{
    static std::string key;
    return key;
}
} // namespace

// Wraps a handler so that it holds the Link, not the client. The wrapper shares ownership of the
// Link, so the mutex still exists when an event arrives after the client is gone.
template <typename Event, typename Handler> void IronSourceAds::Subscribe(Event& event, Handler handler)
{
    const auto token = event.Add(
        [link = m_link, handler](const auto&... args)
        {
            // Held for the whole handler call, not just the test: Unsubscribe has to wait here
            // until a running handler is done with the client.
            std::lock_guard lock(link->mutex);
            if (link->client)
                handler(*link->client, args...);
        });
    // The removal keeps a plain reference to the event, which is valid only while the SDK's event
    // set lives. The handle is therefore locked first, and if the set is gone nothing is left to
    // remove.
    m_unsubscribe.push_back(
        [events = engine::AdMediationSdk::Current().EventsHandle(), &event, token]
        {
            if (const auto alive = events.lock())
                event.Remove(token);
        });
}

std::string IronSourceAds::AppKey()
{
    return StoredAppKey();
}

void IronSourceAds::SetAppKey(std::string key)
{
    StoredAppKey() = std::move(key);
}

IronSourceAds::IronSourceAds() : AbstractMediation("IronSourceAds"), m_link(std::make_shared<Link>())
{
    m_link->client = this;
}

IronSourceAds::~IronSourceAds()
{
    Unsubscribe();
}

void IronSourceAds::Initialize(std::function<void()> callback, bool supportInterstitial, bool supportBanner)
{
    // The base gets a copy of the callback, so this call has to come before the move below empties
    // it.
    AbstractMediation::Initialize(callback, supportInterstitial, supportBanner);
    Log("Initialize", "IronSourceAds starts initializing");
    m_supportInterstitial = supportInterstitial;
    m_supportBanner = supportBanner;
    m_initCallback = std::move(callback);
}

void IronSourceAds::OnPrivacyPolicyAccepted()
{
    InitializeAds();
}

void IronSourceAds::OnShareAdvertisementDataValueSet(bool share)
{
    engine::AdMediationSdk& sdk = engine::AdMediationSdk::Current();
    sdk.SetConsent(share);
    // The two values are opposites: sharing allowed gives consent true and do_not_sell "false",
    // sharing refused gives consent false and "true".
    sdk.SetMetaData("do_not_sell", share ? "false" : "true");
}

void IronSourceAds::OnApplicationPause(bool pause)
{
    Logger::Log("OnApplicationPause");
    engine::AdMediationSdk::Current().OnApplicationPause(pause);
}

bool IronSourceAds::IsInterstitialAvailable() const
{
    // The SDK is not asked before InitializeAds has run; until then the answer is no.
    return m_adsInitialized && engine::AdMediationSdk::Current().IsInterstitialReady();
}

void IronSourceAds::LoadInterstitial()
{
    engine::AdMediationSdk::Current().LoadInterstitial();
}

void IronSourceAds::ShowInterstitial()
{
    engine::AdMediationSdk::Current().ShowInterstitial();
}

void IronSourceAds::ShowRewarded()
{
    engine::AdMediationSdk::Current().ShowRewardedVideo();
}

// Reads the ad kinds and the callback that Initialize stored, so Initialize has to come before the
// privacy acceptance.
void IronSourceAds::InitializeAds()
{
    // The privacy acceptance comes once per process; a second one must not start the units again.
    if (m_adsInitialized)
        return;
    m_adsInitialized = true;
    engine::AdMediationSdk& sdk = engine::AdMediationSdk::Current();
    sdk.Init(AppKey(), {"rewardedvideo"});
    if (m_supportInterstitial)
        sdk.Init(AppKey(), {"interstitial"});
    if (m_supportBanner)
        sdk.Init(AppKey(), {"banner"});
    SubscribeRewarded(sdk);
    if (m_supportInterstitial)
        SubscribeInterstitial(sdk);
    // Called directly, not from an SDK event: ready means the units were started, not that an ad
    // is loaded.
    OnInitialized(std::string());
    if (Velmar::Settings::IsDebugMode())
    {
        Logger::Log("VALIDATING INTEGRATION");
        sdk.ValidateIntegration();
    }
}

void IronSourceAds::OnInitialized(const std::string&)
{
    Log("OnInitialized", "IronSourceAds initialized");
    if (m_initCallback)
        m_initCallback();
    // Dropped after use, so a second call cannot run it again.
    m_initCallback = nullptr;
}

void IronSourceAds::SubscribeRewarded(engine::AdMediationSdk& sdk)
{
    using Self = IronSourceAds;
    engine::AdSdkEvents& e = sdk.Events();
    Subscribe(e.rewardedVideoOpened, [](Self& c) { c.OnRewardedAdDisplayed(std::string()); });
    Subscribe(e.rewardedVideoClicked,
              [](Self& c, const engine::AdSdkPlacement&) { c.OnRewardedAdClicked(std::string()); });
    Subscribe(e.rewardedVideoClosed, [](Self& c) { c.OnRewardedAdDismissed(std::string()); });
    Subscribe(e.rewardedVideoAvailabilityChanged,
              [](Self& c, bool available)
              {
                  // Stored before the loaded event, so a listener that asks IsRewardedAvailable
                  // gets true. When availability is lost just the flag changes and no event is
                  // raised.
                  c.m_rewardedAvailable = available;
                  if (available)
                      c.OnRewardedAdLoaded(std::string());
              });
    Subscribe(e.rewardedVideoRewarded,
              [](Self& c, const engine::AdSdkPlacement& placement)
              {
                  c.OnRewardedAdReceivedReward(
                      std::string(), Mediation::Reward(placement.rewardName, placement.rewardAmount));
              });
    Subscribe(e.rewardedVideoShowFailed,
              [](Self& c, const engine::AdSdkError& error) {
                  // Code 7 with "No fill" becomes "7 No fill" here, while the interstitial
                  // handlers write "7 - No fill".
                  c.OnRewardedAdDisplayFailed(std::string(),
                                              engine::Format("{0} {1}", error.code, error.description));
              });
}

void IronSourceAds::SubscribeInterstitial(engine::AdMediationSdk& sdk)
{
    using Self = IronSourceAds;
    engine::AdSdkEvents& e = sdk.Events();
    Subscribe(e.interstitialReady, [](Self& c) { c.OnInterstitialLoaded(std::string()); });
    Subscribe(e.interstitialLoadFailed,
              [](Self& c, const engine::AdSdkError& error) {
                  c.OnInterstitialLoadFailed(std::string(),
                                             engine::Format("{0} - {1}", error.code, error.description));
              });
    Subscribe(e.interstitialShowSucceeded, [](Self& c) { c.OnInterstitialDisplayed(std::string()); });
    Subscribe(e.interstitialClosed, [](Self& c) { c.OnInterstitialDismissed(std::string()); });
    Subscribe(e.interstitialShowFailed,
              [](Self& c, const engine::AdSdkError& error)
              {
                  c.OnInterstitialDisplayFailed(std::string(),
                                                engine::Format("{0} - {1}", error.code, error.description));
              });
}

void IronSourceAds::Unsubscribe()
{
    {
        // Taking the lock waits for a handler already running on an SDK thread; later ones see
        // null and do nothing.
        std::lock_guard lock(m_link->mutex);
        m_link->client = nullptr;
    }
    // Done outside the lock, so a handler waiting for the Link cannot hold up the removals.
    for (const auto& remove : m_unsubscribe)
        remove();
    m_unsubscribe.clear();
}
