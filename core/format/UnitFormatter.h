#pragma once

#include "core/format/Unit.h"
#include "core/format/UnitStyle.h"

#include <string>
#include <string_view>
#include <vector>

/// Big numbers as a short number and a unit suffix (1.5k, 12m). The style in force is process-wide,
/// DuTr until SetUnit changes it. Numbers are written with the invariant culture (the only one here).
class UnitFormatter
{
  public:
    /// Text of a value that is infinite or not a number.
    static constexpr const char* NotFiniteText = "Infinity or NaN";
    /// Format used when none is given.
    static constexpr const char* DefaultFormat = "0.#";

    /// ToString(value, FindUnit(value), "0.#").
    static std::string ToString(double value);
    /// ToString(value, FindUnit(value), format).
    static std::string ToString(double value, std::string_view format);
    /// value / 10^unit.exponent written with format, then unit.name; NotFiniteText for infinities and NaN.
    static std::string ToString(double value, const Unit& unit, std::string_view format);

    /// The unit of the style in force for value. 0 and values that are not finite take the Zero unit.
    static Unit FindUnit(double value);
    /// The unit of a given style for value.
    static Unit FindUnit(double value, UnitStyle style);

    /// 0 selects aabb, 1 selects e, any other number DuTr.
    static void SetUnit(int style);
    /// The style in force.
    static UnitStyle Style();

    /// The table of a style (entry 0 has no suffix).
    static const std::vector<Unit>& Units(UnitStyle style);
    /// The unit of values below 1 in size (and of 0): no suffix, not divided.
    static const Unit& Zero();
    /// The unit of values beyond a table: "(VeryBIG)", not divided.
    static const Unit& Infinity();
};
