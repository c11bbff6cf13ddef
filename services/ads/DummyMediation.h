#pragma once

#include "services/ads/AbstractMediation.h"

/// An ad network that never has an ad: it reports itself ready 2 s of game time after Initialize.
class DummyMediation : public AbstractMediation
{
  public:
    DummyMediation() : AbstractMediation("DummyMediation") {}

    bool HasUserConsent() const override { return m_hasUserConsent; }
    void SetHasUserConsent(bool consent) override { m_hasUserConsent = consent; }
    /// The base part, then the callback after 2 s of scaled game time on the executor.
    void Initialize(std::function<void()> callback, bool supportInterstitial, bool supportBanner) override;

    void LoadBanner(Mediation::BannerPosition) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    bool IsInterstitialAvailable() const override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    bool IsRewardedAvailable() const override { return false; }
    void LoadRewarded() override {}
    void ShowRewarded() override {}
    void OnPrivacyPolicyAccepted() override {}
    void OnShareAdvertisementDataValueSet(bool) override {}

  protected:
    explicit DummyMediation(std::string typeName) : AbstractMediation(std::move(typeName)) {}

  private:
    bool m_hasUserConsent = false;
};

/// Empty networks that stand for others.
class MopubAds final : public DummyMediation
{
  public:
    MopubAds() : DummyMediation("MopubAds") {}
};

class KX final : public DummyMediation
{
  public:
    KX() : DummyMediation("KX") {}
};

class MAX final : public DummyMediation
{
  public:
    MAX() : DummyMediation("MAX") {}
};

class AppLovinAds final : public DummyMediation
{
  public:
    AppLovinAds() : DummyMediation("AppLovinAds") {}
};
