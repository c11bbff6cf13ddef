/*
 * Settles in the constructor which videos are wanted; the cache controller then uses Contains to
 * drop stray files and Items to add missing ones.
 */
#include "services/cross_promo/CrossPromoCachePrimer.h"

#include <algorithm>

namespace Tobrin::CrossPromo::Cache
{

CrossPromoCachePrimer::CrossPromoCachePrimer(std::vector<Data::CrossPromoData> banners)
{
    // Stable, so banners of equal weight keep their given order.
    std::stable_sort(banners.begin(), banners.end(),
                     [](const Data::CrossPromoData& a, const Data::CrossPromoData& b)
                     { return a.Weight > b.Weight; });
    // For a repeated address the heaviest banner decides its place.
    for (const auto& banner : banners)
        if (!Contains(banner.BannerUrl))
            m_items.push_back(banner.BannerUrl);
}

bool CrossPromoCachePrimer::Contains(const std::string& address) const
{
    return std::find(m_items.begin(), m_items.end(), address) != m_items.end();
}

} // namespace Tobrin::CrossPromo::Cache
