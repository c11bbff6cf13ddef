/*
 * Exposes the ad-pacing values to type-driven code in two forms: the private fields under their
 * member names, and read-only properties backed by the public getters. The two time-outs also
 * carry a tag with the key of their remote value.
 */
#include "core/config/AdsConfig.h"

void AdsConfig::RegisterFields(engine::TypeBuilder<AdsConfig>& t)
{
    t.Field("m_adsInterTimeoutAfterRV", &AdsConfig::m_adsInterTimeoutAfterRV)
        .NonPublic()
        .Tag("RemoteFloatField", {"ads_inter_timeout_after_rv"});
    t.Field("m_adsInterTimeoutAfterInter", &AdsConfig::m_adsInterTimeoutAfterInter)
        .NonPublic()
        .Tag("RemoteFloatField", {"ads_inter_timeout_after_inter"});
    t.Field("m_showInterStartLevel", &AdsConfig::m_showInterStartLevel).NonPublic();
    t.Field("m_showFirstInterAfterState", &AdsConfig::m_showFirstInterAfterState).NonPublic();
    // The string repeats the member's own spelling, while the matching property is registered as
    // "ShowBonusPopupAfterLevel"; a lookup by name has to use the one it means.
    t.Field("m_showBonusPopunFfterLevel", &AdsConfig::m_showBonusPopunFfterLevel).NonPublic();
    t.Property("InterTimeoutAfterRV", &AdsConfig::InterTimeoutAfterRV);
    t.Property("InterTimeoutAfterInter", &AdsConfig::InterTimeoutAfterInter);
    t.Property("ShowInterStartLevel", &AdsConfig::ShowInterStartLevel);
    t.Property("ShowFirstInterAfterState", &AdsConfig::ShowFirstInterAfterState);
    t.Property("ShowBonusPopupAfterLevel", &AdsConfig::ShowBonusPopupAfterLevel);
}
