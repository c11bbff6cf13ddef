/*
 * Recognises feature keys by their prefix and postfix and cuts the name out of the middle. Both
 * ends are asked of the config on each call, and nothing is cached here.
 */
#include "services/cross_promo/CrossPromoFeatureSelector.h"

#include <stdexcept>
#include <utility>

namespace Tobrin::CrossPromo::Data
{

CrossPromoFeatureSelector::CrossPromoFeatureSelector(
    std::shared_ptr<const Configuration::ICrossPromoConfig> config_)
    : config(std::move(config_))
{
}

engine::Task<bool> CrossPromoFeatureSelector::Initialize()
{
    engine::CompletionSource<bool> done;
    done.TrySetResult(true);
    return done.GetTask();
}

std::string CrossPromoFeatureSelector::FeaturePostfix() const
{
    return std::string(platformPostfix) + config->FeaturePostfixExtra();
}

bool CrossPromoFeatureSelector::IsCrossPromo(const std::string& featureKey) const
{
    const std::string prefix = config->FeaturePrefix();
    const std::string postfix = FeaturePostfix();
    // The size checks must come first: without them the subtraction below could wrap around for a
    // short key.
    return featureKey.size() >= prefix.size() && featureKey.size() >= postfix.size() &&
           featureKey.compare(0, prefix.size(), prefix) == 0 &&
           featureKey.compare(featureKey.size() - postfix.size(), postfix.size(), postfix) == 0;
}

std::string CrossPromoFeatureSelector::CrossPromoName(const std::string& featureKey) const
{
    const std::string prefix = config->FeaturePrefix();
    if (featureKey == prefix)
        return featureKey;
    // With the prefix cp and the postfix android, head is 3 and tail is 8, so cp_menu_android, 15
    // characters long, yields the 4 characters menu.
    const size_t head = prefix.size() + 1;
    const size_t tail = FeaturePostfix().size() + 1;
    // IsCrossPromo does not look for the separators, so cpandroid passes it but stops here, with 9
    // characters against the 11 needed.
    if (featureKey.size() < head + tail)
        throw std::out_of_range("The feature key [" + featureKey +
                                "] is too short for its prefix and postfix");
    return featureKey.substr(head, featureKey.size() - head - tail);
}

} // namespace Tobrin::CrossPromo::Data
