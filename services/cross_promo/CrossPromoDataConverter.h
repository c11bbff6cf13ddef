#pragma once

#include "services/cross_promo/CrossPromoBanner.h"
#include "services/cross_promo/CrossPromoData.h"

#include <string>

namespace Tobrin::CrossPromo::Data
{

class CrossPromoDataConverter
{
  public:
    /// The like-named fields of data, with BannerUrl the local path of the cached video.
    static CrossPromoBanner ConvertToBanner(const CrossPromoData& data, const std::string& bannerUrl);
};

} // namespace Tobrin::CrossPromo::Data
