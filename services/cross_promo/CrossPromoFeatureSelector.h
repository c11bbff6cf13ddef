#pragma once

#include "services/cross_promo/ICrossPromoConfig.h"
#include "services/cross_promo/ICrossPromoFeatureSelector.h"

#include <memory>
#include <string>

namespace Tobrin::CrossPromo::Data
{

/// Feature keys of the form prefix + "_" + name + "_" + platform postfix.
class CrossPromoFeatureSelector : public ICrossPromoFeatureSelector
{
  public:
    static constexpr const char* platformPostfix = "android";

    explicit CrossPromoFeatureSelector(std::shared_ptr<const Configuration::ICrossPromoConfig> config);

    /// Completes at once with true.
    engine::Task<bool> Initialize() override;
    /// The key starts with the prefix and ends with the postfix.
    bool IsCrossPromo(const std::string& featureKey) const override;
    /// The name between one separator after the prefix and one before the postfix; the key itself when
    /// it is the prefix. A key too short for both throws std::out_of_range.
    std::string CrossPromoName(const std::string& featureKey) const override;

  protected:
    const Configuration::ICrossPromoConfig& Config() const { return *config; }
    /// "android", or "android_" and the remote postfix.
    virtual std::string FeaturePostfix() const;

  private:
    std::shared_ptr<const Configuration::ICrossPromoConfig> config;
};

} // namespace Tobrin::CrossPromo::Data
