#pragma once

#include "engine/content/Asset.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// The settings screen's configuration: the publisher's two web pages and the social-follow reward.
class SettingsConfig : public engine::Asset
{
  public:
    /// Host of the publisher's pages, without scheme ("example.com").
    std::string m_host;
    /// Coins added for the social follow.
    int m_subscribtionReward = 0;

    /// "https://" + host + "/privacy-policy".
    std::string PrivacyUrl() const;
    /// "https://" + host + "/terms-of-service".
    std::string TermsUrl() const;
    /// m_subscribtionReward.
    int SubscribtionReward() const { return m_subscribtionReward; }

    static void RegisterFields(engine::TypeBuilder<SettingsConfig>& t);
};
