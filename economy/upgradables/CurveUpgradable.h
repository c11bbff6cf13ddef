#pragma once

#include "economy/upgradables/Upgradable.h"

namespace Velmar
{

/// A track with a growing price and a linear value: cost = baseCost x growth^level, value =
/// baseValue + valueStep x level.
class CurveUpgradable : public Upgradable
{
  public:
    static constexpr const char* FullName = "Velmar.CurveUpgradable";

    double m_baseCost = 10;
    double m_growth = 1.15;
    double m_baseValue = 0;
    double m_valueStep = 1;

    using Upgradable::GetCost;
    double GetCost(int level) const override;
    double GetValue(int level) const override;

    static void RegisterFields(engine::TypeBuilder<CurveUpgradable>& t);
};

} // namespace Velmar
