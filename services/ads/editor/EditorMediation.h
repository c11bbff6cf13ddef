#pragma once

#include "engine/math/Random.h"
#include "services/ads/AbstractMediation.h"

#include <functional>
#include <memory>

class EditorMediationSettings;

/// A simulated ad network for runs without the mediation SDK: loads succeed with the settings' odds
/// after a random latency of game time, and the ads are the mock windows of the debug canvas. The
/// facade never creates it; tests install it.
class EditorMediation : public AbstractMediation
{
  public:
    EditorMediation();

    /// The settings asset in use.
    static EditorMediationSettings& Settings();

    bool HasUserConsent() const override { return m_hasUserConsent; }
    void SetHasUserConsent(bool consent) override { m_hasUserConsent = consent; }
    /// The base part, then after 1 s of real time: GDPR applicable, the callback once.
    void Initialize(std::function<void()> callback, bool supportInterstitial, bool supportBanner) override;

    bool IsInterstitialAvailable() const override { return m_isInterstitialAvailable; }
    bool IsRewardedAvailable() const override { return m_isRewardedAvailable; }
    void LoadInterstitial() override;
    void LoadRewarded() override;
    void ShowInterstitial() override;
    void ShowRewarded() override;
    /// After 1 s of game time: a rewarded video is available (no caller in the game).
    void ForceNewRewarded();
    void ExpireRewarded();

    void LoadBanner(Mediation::BannerPosition) override {}
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void OnPrivacyPolicyAccepted() override;
    void OnShareAdvertisementDataValueSet(bool share) override;

    /// The source of the hits and latencies (tests seed it).
    engine::Random& RandomSource() { return m_random; }

  private:
    /// Uniform in [0, 1).
    double Uniform();
    void OnInitialized();

    bool m_hasUserConsent = false;
    std::function<void()> m_initCallback;
    bool m_isInterstitialAvailable = false;
    bool m_isRewardedAvailable = false;
    engine::Random m_random;
    /// Expires with the client, so delays that outlive it do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
