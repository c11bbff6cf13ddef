#pragma once

#include <cstdint>
#include <string>

namespace Tobrin::CrossPromo::Data
{

/// One banner of a feature for the player's segment.
struct CrossPromoData
{
    std::string PackageName;
    float Weight = 0.f;
    std::string Header;
    std::string Footer;
    std::string PlayButton;
    std::string StoreUrl;
    /// The address of the banner video.
    std::string BannerUrl;
    std::string CampaignId;
    std::string Ad;
    int32_t MinLevelNumber = 0;
    int32_t ImpressionLimit = 0;
    int32_t ClickLimit = 0;
    int32_t Repeat = 0;
};

} // namespace Tobrin::CrossPromo::Data
