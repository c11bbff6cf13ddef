#pragma once

#include "services/cross_promo/CrossPromoBanner.h"

namespace Tobrin::CrossPromo::Analytics
{

/// The attribution side of cross-promotion: impressions and clicks of a banner.
class ICrossPromoAnalytics
{
  public:
    virtual ~ICrossPromoAnalytics() = default;
    virtual void TrackImpression(const Data::CrossPromoBanner& banner) = 0;
    virtual void TrackClick(const Data::CrossPromoBanner& banner) = 0;
};

} // namespace Tobrin::CrossPromo::Analytics
