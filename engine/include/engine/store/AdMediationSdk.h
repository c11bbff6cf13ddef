#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

/// A placement record of the ad-mediation SDK: the reward a rewarded video grants.
struct AdSdkPlacement
{
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

/// An error record of the ad-mediation SDK.
struct AdSdkError
{
    int code = 0;
    std::string description;
};

/// An event of the SDK: added to and removed on any thread, raised on the SDK's own threads. Raising
/// walks a copy taken under the lock, so a handler may add or remove handlers.
template <typename... Args> class AdSdkEvent
{
  public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    /// Appends a handler; an empty one is refused with token 0.
    Token Add(Handler handler)
    {
        if (!handler)
            return 0;
        std::lock_guard lock(m_mutex);
        m_handlers.push_back({++m_next, std::move(handler)});
        return m_next;
    }
    void Remove(Token token)
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_handlers, [token](const Entry& e) { return e.token == token; });
    }
    void Raise(Args... args) const
    {
        std::vector<Entry> copy;
        {
            std::lock_guard lock(m_mutex);
            copy = m_handlers;
        }
        for (const Entry& e : copy)
            e.handler(args...);
    }
    size_t Count() const
    {
        std::lock_guard lock(m_mutex);
        return m_handlers.size();
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_handlers.clear();
    }

  private:
    struct Entry
    {
        Token token;
        Handler handler;
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_handlers;
    Token m_next = 0;
};

/// The events of the ad-mediation SDK, raised on whatever thread the SDK chooses.
struct AdSdkEvents
{
    AdSdkEvent<> rewardedVideoOpened;
    AdSdkEvent<const AdSdkPlacement&> rewardedVideoClicked;
    AdSdkEvent<> rewardedVideoClosed;
    AdSdkEvent<bool> rewardedVideoAvailabilityChanged;
    AdSdkEvent<const AdSdkPlacement&> rewardedVideoRewarded;
    AdSdkEvent<const AdSdkError&> rewardedVideoShowFailed;
    AdSdkEvent<> rewardedVideoStarted;
    AdSdkEvent<> rewardedVideoEnded;
    AdSdkEvent<> interstitialReady;
    AdSdkEvent<const AdSdkError&> interstitialLoadFailed;
    AdSdkEvent<> interstitialShowSucceeded;
    AdSdkEvent<> interstitialClosed;
    AdSdkEvent<const AdSdkError&> interstitialShowFailed;

    /// Drops every handler.
    void Clear();
};

/// The ad-mediation SDK of the phone builds: process-wide calls and events. This machine has no such
/// SDK; the installed implementation is the desktop one (simulated ads) unless a test installs its own.
class AdMediationSdk
{
  public:
    virtual ~AdMediationSdk() = default;

    /// Starts the ad units (one call per unit in practice).
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void OnApplicationPause(bool pause) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;

    /// The SDK's events.
    AdSdkEvents& Events() { return *m_events; }
    /// The same, for subscribers that may outlive the SDK.
    std::weak_ptr<AdSdkEvents> EventsHandle() const { return m_events; }

    /// The installed SDK; the desktop one is made on first use.
    static AdMediationSdk& Current();
    /// Replaces the installed SDK (null: the desktop one again, made on next use).
    static void Install(std::unique_ptr<AdMediationSdk> sdk);

  private:
    std::shared_ptr<AdSdkEvents> m_events = std::make_shared<AdSdkEvents>();
};

} // namespace engine
