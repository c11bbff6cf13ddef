#pragma once

#include <string>

namespace Tobrin::CrossPromo::Configuration
{

/// What the cross-promotion library reads of its configuration.
class ICrossPromoConfig
{
  public:
    virtual ~ICrossPromoConfig() = default;
    /// The HTTPS address of the cross-promotion JSON.
    virtual std::string ConfigurationUrl() const = 0;
    /// The prefix of the feature keys.
    virtual std::string FeaturePrefix() const = 0;
    /// The empty text, or "_" and the remote postfix.
    virtual std::string FeaturePostfixExtra() const = 0;
    virtual int MinLevel() const = 0;
    /// Seconds.
    virtual int ShowDuration() const = 0;
    /// Seconds.
    virtual int Cooldown() const = 0;
};

} // namespace Tobrin::CrossPromo::Configuration
