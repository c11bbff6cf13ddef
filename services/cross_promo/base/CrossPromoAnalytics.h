#pragma once

#include "services/cross_promo/IAnalytics.h"

namespace CrosspromoBase::Analytics
{

/// The game's side of the library's analytics: every event goes to the analytics facade's
/// cross-promotion path.
class CrossPromoAnalytics : public Dravenstat::Base::IAnalytics
{
  public:
    void Track(const std::string& eventName, const Parameters& parameters) override;
};

} // namespace CrosspromoBase::Analytics
