#pragma once

#include "engine/content/TypeBuilder.h"
#include "services/remote_config/RemoteConfig.h"

/// The ad-pacing asset held by the global configuration; its two time-outs are remote-configurable.
class AdsConfig : public Quenda::Core::RemoteConfigs::RemoteConfig
{
  public:
    /// Seconds from the end of a rewarded video to the next interstitial.
    float InterTimeoutAfterRV() const { return m_adsInterTimeoutAfterRV; }
    /// Seconds between two interstitials.
    float InterTimeoutAfterInter() const { return m_adsInterTimeoutAfterInter; }
    /// No interstitial below this level index.
    int ShowInterStartLevel() const { return m_showInterStartLevel; }
    /// At exactly the start level index, the crafting step from which interstitials may show.
    int ShowFirstInterAfterState() const { return m_showFirstInterAfterState; }
    /// The bonus-level offer opens only above this level index.
    int ShowBonusPopupAfterLevel() const { return m_showBonusPopunFfterLevel; }

    static void RegisterFields(engine::TypeBuilder<AdsConfig>& t);

  private:
    float m_adsInterTimeoutAfterRV = 20.f;
    float m_adsInterTimeoutAfterInter = 20.f;
    int m_showInterStartLevel = 1;
    int m_showFirstInterAfterState = 3;
    int m_showBonusPopunFfterLevel = 2;
};
