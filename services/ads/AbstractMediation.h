#pragma once

#include "engine/core/MulticastEvent.h"
#include "services/ads/IMediation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

/// Base of every ad-network client. Its raisers may be called on any thread (network callbacks): each
/// writes its console line on the calling thread and hands the event to the main-thread queue, which
/// raises it on a later frame, one queued action per frame, in raising order. Initialize subscribes the
/// consent hooks to the consent controller's notices; Dispose (or destruction) drops them.
class AbstractMediation : public IMediation
{
  public:
    /// typeName: the client's type name, used for Name and the console lines.
    explicit AbstractMediation(std::string typeName);
    ~AbstractMediation() override;
    AbstractMediation(const AbstractMediation&) = delete;
    AbstractMediation& operator=(const AbstractMediation&) = delete;

    std::optional<bool> IsGdprApplicable() const override { return m_isGdprApplicable; }
    UnitEvent& OnInterstitialLoadedEvent() override { return m_interstitialLoaded; }
    ErrorEvent& OnInterstitialLoadFailedEvent() override { return m_interstitialLoadFailed; }
    UnitEvent& OnInterstitialDisplayedEvent() override { return m_interstitialDisplayed; }
    ErrorEvent& OnInterstitialDisplayFailedEvent() override { return m_interstitialDisplayFailed; }
    UnitEvent& OnInterstitialClickedEvent() override { return m_interstitialClicked; }
    UnitEvent& OnInterstitialDismissedEvent() override { return m_interstitialDismissed; }
    UnitEvent& OnInterstitialExpiredEvent() override { return m_interstitialExpired; }
    UnitEvent& OnRewardedAdLoadedEvent() override { return m_rewardedLoaded; }
    ErrorEvent& OnRewardedAdLoadFailedEvent() override { return m_rewardedLoadFailed; }
    UnitEvent& OnRewardedAdDisplayedEvent() override { return m_rewardedDisplayed; }
    ErrorEvent& OnRewardedAdDisplayFailedEvent() override { return m_rewardedDisplayFailed; }
    UnitEvent& OnRewardedAdClickedEvent() override { return m_rewardedClicked; }
    UnitEvent& OnRewardedAdDismissedEvent() override { return m_rewardedDismissed; }
    RewardEvent& OnRewardedAdReceivedRewardEvent() override { return m_rewardedReward; }
    UnitEvent& OnRewardedAdExpiredEvent() override { return m_rewardedExpired; }

    /// Unsubscribes the consent hooks.
    virtual void Dispose();
    /// The client's type name.
    std::string Name() const override { return m_typeName; }
    /// The base part: subscribes the two consent hooks (once); neither keeps nor calls the callback.
    void Initialize(std::function<void()> callback, bool supportInterstitial, bool supportBanner) override;
    virtual void OnApplicationPause(bool pause) { (void)pause; }
    /// One information line: no test suite.
    void ShowTestSuite() override;

    // Raisers (any thread).
    virtual void OnInterstitialLoaded(const std::string& adUnit);
    virtual void OnInterstitialLoadFailed(const std::string& adUnit, const std::string& error);
    virtual void OnInterstitialDisplayed(const std::string& adUnit);
    virtual void OnInterstitialDisplayFailed(const std::string& adUnit, const std::string& error);
    virtual void OnInterstitialClicked(const std::string& adUnit);
    virtual void OnInterstitialDismissed(const std::string& adUnit);
    virtual void OnInterstitialExpired(const std::string& adUnit);
    virtual void OnRewardedAdLoaded(const std::string& adUnit);
    virtual void OnRewardedAdLoadFailed(const std::string& adUnit, const std::string& error);
    virtual void OnRewardedAdDisplayed(const std::string& adUnit);
    virtual void OnRewardedAdDisplayFailed(const std::string& adUnit, const std::string& error);
    virtual void OnRewardedAdClicked(const std::string& adUnit);
    virtual void OnRewardedAdDismissed(const std::string& adUnit);
    virtual void OnRewardedAdReceivedReward(const std::string& adUnit, const Mediation::Reward& reward);
    virtual void OnRewardedAdExpired(const std::string& adUnit);

    // Consent hooks (main thread).
    virtual void OnPrivacyPolicyAccepted() = 0;
    virtual void OnShareAdvertisementDataValueSet(bool share) = 0;

    /// "{type}.{method}: {message}" as an information or an error line (any thread).
    void Log(const std::string& method, const std::string& message) const;
    void Error(const std::string& method, const std::string& message) const;
    /// Queues action on the main-thread queue; without one the error line and the action is dropped.
    /// An action still queued when the client is gone is dropped too.
    void DispatchMainThread(std::function<void()> action);

  protected:
    std::optional<bool> m_isGdprApplicable;

  private:
    template <typename Event, typename... Args> void Dispatch(Event AbstractMediation::*event, Args... args);

    std::string m_typeName;
    uint64_t m_acceptedToken = 0;
    uint64_t m_advertisingToken = 0;
    /// Expires with the client, so queued raises of a gone client do nothing.
    std::shared_ptr<AbstractMediation*> m_self;

    UnitEvent m_interstitialLoaded;
    ErrorEvent m_interstitialLoadFailed;
    UnitEvent m_interstitialDisplayed;
    ErrorEvent m_interstitialDisplayFailed;
    UnitEvent m_interstitialClicked;
    UnitEvent m_interstitialDismissed;
    UnitEvent m_interstitialExpired;
    UnitEvent m_rewardedLoaded;
    ErrorEvent m_rewardedLoadFailed;
    UnitEvent m_rewardedDisplayed;
    ErrorEvent m_rewardedDisplayFailed;
    UnitEvent m_rewardedClicked;
    UnitEvent m_rewardedDismissed;
    RewardEvent m_rewardedReward;
    UnitEvent m_rewardedExpired;
};
