/*
 * Declares the reporter that turns a banner and a placement into outgoing reports. Both Track
 * methods take the same two inputs, and ParametersOf is static, so an event's parameters can
 * depend on those inputs but not on the receivers held here.
 */
#pragma once

#include "services/cross_promo/CrossPromoBanner.h"
#include "services/cross_promo/IAnalytics.h"
#include "services/cross_promo/ICrossPromoAnalytics.h"

#include <memory>
#include <string>

namespace Tobrin::CrossPromo::Analytics
{

/// The library's reports of impressions and clicks: one analytics event, then the attribution call.
class CrossPromoAnalytics
{
  public:
    CrossPromoAnalytics(std::shared_ptr<Dravenstat::Base::IAnalytics> analytics,
                        std::shared_ptr<ICrossPromoAnalytics> crossPromoAnalytics);

    void TrackImpression(const Data::CrossPromoBanner& banner, const std::string& placement);
    void TrackBannerClickedEvent(const Data::CrossPromoBanner& banner, const std::string& placement);

  private:
    static Dravenstat::Base::IAnalytics::Parameters ParametersOf(const Data::CrossPromoBanner& banner,
                                                                 const std::string& placement);

    // Shared ownership: neither receiver can be destroyed while this object still holds it.
    std::shared_ptr<Dravenstat::Base::IAnalytics> _analytics;
    std::shared_ptr<ICrossPromoAnalytics> _crossPromoAnalytics;
};

} // namespace Tobrin::CrossPromo::Analytics
