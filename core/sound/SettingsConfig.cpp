/*
 * Builds the legal page addresses from one configured host and registers the stored fields
 * alongside the computed properties.
 */
#include "core/sound/SettingsConfig.h"

#include "engine/content/TypeBuilder.h"

std::string SettingsConfig::PrivacyUrl() const
{
    // The scheme and the slash are added here, so m_host should hold the bare host name.
    return "https://" + m_host + "/privacy-policy";
}

std::string SettingsConfig::TermsUrl() const
{
    return "https://" + m_host + "/terms-of-service";
}

void SettingsConfig::RegisterFields(engine::TypeBuilder<SettingsConfig>& t)
{
    t.Field("m_host", &SettingsConfig::m_host);
    t.Field("m_subscribtionReward", &SettingsConfig::m_subscribtionReward);
    t.Property("PrivacyUrl", &SettingsConfig::PrivacyUrl);
    t.Property("TermsUrl", &SettingsConfig::TermsUrl);
    t.Property("SubscribtionReward", &SettingsConfig::SubscribtionReward);
}
