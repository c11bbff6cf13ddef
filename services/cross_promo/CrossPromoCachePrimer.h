#pragma once

#include "services/cross_promo/CrossPromoData.h"

#include <string>
#include <vector>

namespace Tobrin::CrossPromo::Cache
{

/// The videos the cache should hold: every banner's address, heaviest banner first, each once.
class CrossPromoCachePrimer
{
  public:
    explicit CrossPromoCachePrimer(std::vector<Data::CrossPromoData> banners);
    const std::vector<std::string>& Items() const { return m_items; }
    bool Contains(const std::string& address) const;

  private:
    std::vector<std::string> m_items;
};

} // namespace Tobrin::CrossPromo::Cache
