#pragma once

#include "engine/content/TypeBuilder.h"
#include "services/cross_promo/ICrossPromoConfig.h"
#include "services/remote_config/RemoteConfig.h"

#include <string>

namespace Tobrin::CrossPromo::Configuration
{

/// The cross-promotion asset ("Resources/CrossPromoConfig"); its feature postfix is remote-configurable.
class CrossPromoConfig : public Quenda::Core::RemoteConfigs::RemoteConfig, public ICrossPromoConfig
{
  public:
    std::string ConfigurationUrl() const override { return prodConfigurationUrl; }
    std::string FeaturePrefix() const override { return featurePrefix; }
    std::string FeaturePostfixExtra() const override;
    int MinLevel() const override { return minLevel; }
    int ShowDuration() const override { return showDuration; }
    int Cooldown() const override { return cooldown; }

    /// The remote postfix as the overlay sets it (tests).
    void SetFeaturePostfixExtraRaw(std::string postfix) { m_featurePostfixExtra = std::move(postfix); }

    static void RegisterFields(engine::TypeBuilder<CrossPromoConfig>& t);

    std::string prodConfigurationUrl;
    /// Nothing reads it.
    std::string stageConfigurationUrl;
    std::string featurePrefix;

  private:
    int minLevel = 0;
    int showDuration = 0;
    int cooldown = 0;
    std::string m_featurePostfixExtra;
};

/// A copy of a configuration's values, for holders that outlive the loaded asset.
class CrossPromoConfigValues : public ICrossPromoConfig
{
  public:
    CrossPromoConfigValues() = default;
    explicit CrossPromoConfigValues(const ICrossPromoConfig& from)
        : url(from.ConfigurationUrl()), prefix(from.FeaturePrefix()),
          postfixExtra(from.FeaturePostfixExtra()), minLevel(from.MinLevel()),
          showDuration(from.ShowDuration()), cooldown(from.Cooldown())
    {
    }

    std::string ConfigurationUrl() const override { return url; }
    std::string FeaturePrefix() const override { return prefix; }
    std::string FeaturePostfixExtra() const override { return postfixExtra; }
    int MinLevel() const override { return minLevel; }
    int ShowDuration() const override { return showDuration; }
    int Cooldown() const override { return cooldown; }

    std::string url;
    std::string prefix;
    /// As FeaturePostfixExtra answers it: empty, or "_" and the remote postfix.
    std::string postfixExtra;
    int minLevel = 0;
    int showDuration = 0;
    int cooldown = 0;
};

} // namespace Tobrin::CrossPromo::Configuration
