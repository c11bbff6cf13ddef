#pragma once

#include "engine/core/MulticastEvent.h"
#include "services/ads/Mediation.h"

#include <functional>
#include <optional>
#include <string>

/// The contract of one ad-network client as the ads facade talks to it. Events carry the ad unit (and an
/// error text or the reward) and are raised on the main thread.
class IMediation
{
  public:
    using UnitEvent = engine::MulticastEvent<const std::string&>;
    using ErrorEvent = engine::MulticastEvent<const std::string&, const std::string&>;
    using RewardEvent = engine::MulticastEvent<const std::string&, const Mediation::Reward&>;

    virtual ~IMediation() = default;

    virtual std::string Name() const = 0;
    /// Starts the client; callback runs once when it is ready.
    virtual void Initialize(std::function<void()> callback, bool supportInterstitial, bool supportBanner) = 0;
    virtual std::optional<bool> IsGdprApplicable() const = 0;
    virtual bool HasUserConsent() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    virtual void LoadBanner(Mediation::BannerPosition position) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual bool IsInterstitialAvailable() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual UnitEvent& OnInterstitialLoadedEvent() = 0;
    virtual ErrorEvent& OnInterstitialLoadFailedEvent() = 0;
    virtual UnitEvent& OnInterstitialDisplayedEvent() = 0;
    virtual ErrorEvent& OnInterstitialDisplayFailedEvent() = 0;
    virtual UnitEvent& OnInterstitialClickedEvent() = 0;
    virtual UnitEvent& OnInterstitialDismissedEvent() = 0;
    virtual UnitEvent& OnInterstitialExpiredEvent() = 0;

    virtual bool IsRewardedAvailable() const = 0;
    virtual void LoadRewarded() = 0;
    virtual void ShowRewarded() = 0;
    virtual UnitEvent& OnRewardedAdLoadedEvent() = 0;
    virtual ErrorEvent& OnRewardedAdLoadFailedEvent() = 0;
    virtual UnitEvent& OnRewardedAdDisplayedEvent() = 0;
    virtual ErrorEvent& OnRewardedAdDisplayFailedEvent() = 0;
    virtual UnitEvent& OnRewardedAdClickedEvent() = 0;
    virtual UnitEvent& OnRewardedAdDismissedEvent() = 0;
    virtual RewardEvent& OnRewardedAdReceivedRewardEvent() = 0;
    virtual UnitEvent& OnRewardedAdExpiredEvent() = 0;

    virtual void ShowTestSuite() = 0;
};
