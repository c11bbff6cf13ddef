#pragma once

#include "services/ads/AbstractMediation.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine
{
class AdMediationSdk;
}

/// The ad-network client over the ad-mediation SDK: it starts the SDK only once the privacy policy is
/// accepted, passes the advertising-consent choice on, forwards loads and shows, and turns the SDK's
/// events (on any thread) into the base's raisers. Interstitials and rewarded videos; no banners.
class IronSourceAds : public AbstractMediation
{
  public:
    /// The network's application key of this build (eight lower-case hexadecimal digits); set at
    /// start-up from the build's service keys, empty until then.
    static std::string AppKey();
    static void SetAppKey(std::string key);

    IronSourceAds();
    ~IronSourceAds() override;

    bool HasUserConsent() const override { return false; }
    void SetHasUserConsent(bool) override {}
    void Initialize(std::function<void()> callback, bool supportInterstitial, bool supportBanner) override;
    void OnPrivacyPolicyAccepted() override;
    void OnShareAdvertisementDataValueSet(bool share) override;
    void OnApplicationPause(bool pause) override;

    bool IsInterstitialAvailable() const override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsRewardedAvailable() const override { return m_rewardedAvailable; }
    /// Does nothing: rewarded availability comes from the SDK's availability events only.
    void LoadRewarded() override {}
    void ShowRewarded() override;
    void LoadBanner(Mediation::BannerPosition) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}

    /// Starts the SDK's units and subscribes its events; once, at the privacy acceptance.
    void InitializeAds();
    void OnInitialized(const std::string& id);

  private:
    /// What the SDK's handlers reach: the client while it lives, under a lock, so a handler running on
    /// an SDK thread never meets a client being destroyed.
    struct Link
    {
        std::mutex mutex;
        IronSourceAds* client = nullptr;
    };
    template <typename Event, typename Handler> void Subscribe(Event& event, Handler handler);
    void SubscribeRewarded(engine::AdMediationSdk& sdk);
    void SubscribeInterstitial(engine::AdMediationSdk& sdk);
    void Unsubscribe();

    std::function<void()> m_initCallback;
    bool m_supportInterstitial = false;
    bool m_supportBanner = false;
    bool m_adsInitialized = false;
    /// Written on the SDK's threads, read on the main thread.
    std::atomic<bool> m_rewardedAvailable{false};
    std::shared_ptr<Link> m_link;
    /// The removals of the SDK subscriptions.
    std::vector<std::function<void()>> m_unsubscribe;
};
