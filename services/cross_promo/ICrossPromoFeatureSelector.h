#pragma once

#include "engine/time/CompletionSource.h"

#include <string>

namespace Tobrin::CrossPromo::Data
{

/// Which feature keys of the configuration belong to this build, and their names.
class ICrossPromoFeatureSelector
{
  public:
    virtual ~ICrossPromoFeatureSelector() = default;
    virtual engine::Task<bool> Initialize() = 0;
    virtual bool IsCrossPromo(const std::string& featureKey) const = 0;
    virtual std::string CrossPromoName(const std::string& featureKey) const = 0;
};

} // namespace Tobrin::CrossPromo::Data
