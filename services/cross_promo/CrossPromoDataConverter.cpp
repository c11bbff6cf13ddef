/*
 * Carries the texts and ids a view needs from a segmented record into a banner and puts the
 * caller's path in place of the remote video address; weight, level and limits stay behind.
 */
#include "services/cross_promo/CrossPromoDataConverter.h"

namespace Tobrin::CrossPromo::Data
{

CrossPromoBanner CrossPromoDataConverter::ConvertToBanner(const CrossPromoData& data,
                                                          const std::string& bannerUrl)
{
    CrossPromoBanner banner;
    banner.PackageName = data.PackageName;
    banner.CampaignId = data.CampaignId;
    banner.Ad = data.Ad;
    banner.Header = data.Header;
    banner.Footer = data.Footer;
    banner.PlayButton = data.PlayButton;
    banner.StoreUrl = data.StoreUrl;
    banner.BannerUrl = bannerUrl;
    return banner;
}

} // namespace Tobrin::CrossPromo::Data
