/*
 * Builds the feature postfix and registers the asset's fields by name, one of them tagged for
 * remote configuration.
 */
#include "services/cross_promo/CrossPromoConfig.h"

namespace Tobrin::CrossPromo::Configuration
{

std::string CrossPromoConfig::FeaturePostfixExtra() const
{
    // An empty postfix stays empty, so no lone underscore is appended; "b" becomes "_b".
    return m_featurePostfixExtra.empty() ? m_featurePostfixExtra : "_" + m_featurePostfixExtra;
}

void CrossPromoConfig::RegisterFields(engine::TypeBuilder<CrossPromoConfig>& t)
{
    // Field names are strings separate from the members, so renaming a member does not rename its
    // field.
    t.Field("prodConfigurationUrl", &CrossPromoConfig::prodConfigurationUrl);
    t.Field("stageConfigurationUrl", &CrossPromoConfig::stageConfigurationUrl);
    t.Field("minLevel", &CrossPromoConfig::minLevel).NonPublic();
    t.Field("showDuration", &CrossPromoConfig::showDuration).NonPublic();
    t.Field("cooldown", &CrossPromoConfig::cooldown).NonPublic();
    t.Field("m_featurePostfixExtra", &CrossPromoConfig::m_featurePostfixExtra)
        .NonPublic()
        .Tag("RemoteStringField", {"crosspromo_postfix_extra"});
    t.Field("featurePrefix", &CrossPromoConfig::featurePrefix);
}

} // namespace Tobrin::CrossPromo::Configuration
