#pragma once

#include <string>

namespace Tobrin::CrossPromo::Data
{

/// What the banner view shows and analytics reports.
struct CrossPromoBanner
{
    std::string PackageName;
    std::string CampaignId;
    std::string Ad;
    std::string Header;
    std::string Footer;
    std::string PlayButton;
    std::string StoreUrl;
    /// The local path of the cached video.
    std::string BannerUrl;
};

} // namespace Tobrin::CrossPromo::Data
