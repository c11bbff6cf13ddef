/*
 * Forwards library events unchanged; the leading :: is needed because the enclosing namespace is
 * also called Analytics.
 */
#include "services/cross_promo/base/CrossPromoAnalytics.h"

#include "services/analytics/Analytics.h"

namespace CrosspromoBase::Analytics
{

void CrossPromoAnalytics::Track(const std::string& eventName, const Parameters& parameters)
{
    ::Analytics::CrossPromoEvents(eventName, parameters);
}

} // namespace CrosspromoBase::Analytics
