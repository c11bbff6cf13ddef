/*
 * Reports banner impressions and clicks to two independent receivers: the general analytics gets a
 * named event with parameters, the cross-promo analytics gets the banner itself without the
 * placement. Either receiver may be null and is then skipped, without affecting the other.
 */
#include "services/cross_promo/CrossPromoAnalytics.h"

#include <utility>

namespace Tobrin::CrossPromo::Analytics
{

CrossPromoAnalytics::CrossPromoAnalytics(std::shared_ptr<Dravenstat::Base::IAnalytics> analytics,
                                         std::shared_ptr<ICrossPromoAnalytics> crossPromoAnalytics)
    : _analytics(std::move(analytics)), _crossPromoAnalytics(std::move(crossPromoAnalytics))
{
}

Dravenstat::Base::IAnalytics::Parameters
CrossPromoAnalytics::ParametersOf(const Data::CrossPromoBanner& banner, const std::string& placement)
{
    // Shared by both events so that impressions and clicks carry the same keys and can be compared
    // per app and placement; the promo type is fixed.
    return {{"promo_type", "square"}, {"recipient_app", banner.PackageName}, {"placement", placement}};
}

void CrossPromoAnalytics::TrackImpression(const Data::CrossPromoBanner& banner, const std::string& placement)
{
    if (_analytics)
        _analytics->Track("cross_promo_impression", ParametersOf(banner, placement));
    if (_crossPromoAnalytics)
        _crossPromoAnalytics->TrackImpression(banner);
}

void CrossPromoAnalytics::TrackBannerClickedEvent(const Data::CrossPromoBanner& banner,
                                                  const std::string& placement)
{
    if (_analytics)
        _analytics->Track("cross_promo_click", ParametersOf(banner, placement));
    if (_crossPromoAnalytics)
        _crossPromoAnalytics->TrackClick(banner);
}

} // namespace Tobrin::CrossPromo::Analytics
