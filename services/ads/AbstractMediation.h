#pragma once

#include <functional>
#include <string>

/// Base of an ad-network client as the ads facade starts it and forwards pause and resume.
class AbstractMediation
{
  public:
    virtual ~AbstractMediation() = default;

    /// Starts the network; onSdkInitialized runs when it is ready.
    virtual void Initialize(std::function<void()> onSdkInitialized, bool supportInterstitial,
                            bool supportBanner) = 0;
    virtual void OnApplicationPause(bool pause) = 0;

    /// True while a rewarded video is ready to show; none by default.
    virtual bool IsRewardedAvailable() const { return false; }
    /// Shows the ready rewarded video; the client answers through the facade's rewarded handlers on
    /// the main thread (displayed, reward received, dismissed, display failed).
    virtual void ShowRewarded() {}

    /// True while an interstitial is loaded; none by default.
    virtual bool IsInterstitialAvaliable() const { return false; }
    /// Shows the loaded interstitial for the placement.
    virtual void ShowInterstitial(const std::string& placement) { (void)placement; }
};
