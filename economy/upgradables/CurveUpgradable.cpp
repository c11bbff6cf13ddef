/*
 * Computes a track's cost as a geometric curve and its value as a straight line.
 */
#include "economy/upgradables/CurveUpgradable.h"

#include "engine/content/TypeBuilder.h"

#include <cmath>

namespace Velmar
{

double CurveUpgradable::GetCost(int level) const
{
    // With the defaults, level 0 costs 10, level 1 costs 11.5 and level 2 costs 13.225.
    return m_baseCost * std::pow(m_growth, level);
}

double CurveUpgradable::GetValue(int level) const
{
    return m_baseValue + m_valueStep * level;
}

void CurveUpgradable::RegisterFields(engine::TypeBuilder<CurveUpgradable>& t)
{
    t.Field("m_baseCost", &CurveUpgradable::m_baseCost);
    t.Field("m_growth", &CurveUpgradable::m_growth);
    t.Field("m_baseValue", &CurveUpgradable::m_baseValue);
    t.Field("m_valueStep", &CurveUpgradable::m_valueStep);
}

} // namespace Velmar
