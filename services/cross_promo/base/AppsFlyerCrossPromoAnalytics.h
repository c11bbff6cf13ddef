#pragma once

#include "services/cross_promo/ICrossPromoAnalytics.h"

namespace CrosspromoBase
{

/// Cross-promotion impressions and clicks through the attribution SDK; a click opens the store page.
class AppsFlyerCrossPromoAnalytics : public Tobrin::CrossPromo::Analytics::ICrossPromoAnalytics
{
  public:
    void TrackImpression(const Tobrin::CrossPromo::Data::CrossPromoBanner& banner) override;
    void TrackClick(const Tobrin::CrossPromo::Data::CrossPromoBanner& banner) override;
};

} // namespace CrosspromoBase
