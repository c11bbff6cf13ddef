/*
 * Passes banner impressions and clicks to the attribution SDK, with the banner's package as the
 * promoted app and this game's product name beside it.
 */
#include "services/cross_promo/base/AppsFlyerCrossPromoAnalytics.h"

#include "engine/platform/Application.h"
#include "engine/sdk/AppsFlyerSdk.h"
#include "engine/sdk/ServiceSdks.h"

namespace CrosspromoBase
{

void AppsFlyerCrossPromoAnalytics::TrackImpression(const Tobrin::CrossPromo::Data::CrossPromoBanner& banner)
{
    engine::ServiceSdks::AppsFlyer().RecordCrossPromoteImpression(banner.PackageName,
                                                                  engine::Application::ProductName(), {});
}

void AppsFlyerCrossPromoAnalytics::TrackClick(const Tobrin::CrossPromo::Data::CrossPromoBanner& banner)
{
    // The campaign travels under the ad set key and the ad under the ad key; an impression sends
    // neither.
    const engine::SdkParameters parameters = {{"af_adset", banner.CampaignId}, {"af_ad", banner.Ad}};
    engine::ServiceSdks::AppsFlyer().AttributeAndOpenStore(banner.PackageName,
                                                           engine::Application::ProductName(), parameters);
}

} // namespace CrosspromoBase
