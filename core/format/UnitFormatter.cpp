/*
 * Formats a number as a scaled value followed by a unit name. The value's decimal exponent selects
 * a row in the table of a style, the value is divided by that row's power of ten, and the row's
 * name is appended. The current style is process-wide state, read whenever the caller gives
 * neither a unit nor a style.
 */
#include "core/format/UnitFormatter.h"

#include "toolkit/helpers/NumberFormat.h"

#include <cmath>
#include <cstdint>

namespace
{
UnitStyle g_style = UnitStyle::DuTr;

std::vector<Unit> MakeDuTr()
{
    static const char* const names[] = {"",  "k",  "m",  "b",  "t",  "q",  "Q",  "s",  "S",  "o",  "n", "d",
                                        "u", "Du", "Tr", "Qu", "Qi", "Sx", "Sp", "Oc", "No", "Vi", "Ce"};
    std::vector<Unit> units;
    // Position sets the exponent: "k" is row 1 and gets 3, "Ce" is row 22 and gets 66.
    int i = 0;
    for (const char* name : names)
        units.push_back({3 * i++, name});
    return units;
}

std::vector<Unit> MakeAabb()
{
    std::vector<Unit> units = {{0, ""}, {3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}};
    // The size before each push sets the exponent, so "aa" is row 5 and gets 15. The cap of 120
    // rows ends the table at exponent 357, above the largest finite double.
    for (char first = 'a'; first <= 'e'; ++first)
        for (char second = 'a'; second <= 'z' && units.size() < 120; ++second)
            units.push_back({3 * static_cast<int>(units.size()), std::string{first, second}});
    return units;
}

std::vector<Unit> MakeE()
{
    std::vector<Unit> units = {{0, ""}, {3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}};
    // From row 5 on, row i holds exponent i + 10, the offset FindUnit relies on when it indexes
    // with e - 10.
    for (int i = 5; i < 304; ++i)
        units.push_back({i + 10, "e" + std::to_string(i + 10)});
    return units;
}

/// floor(log10(|value|)); only called with finite non-zero values, so the cast is defined.
int64_t DecimalExponent(double value)
{
    return static_cast<int64_t>(std::floor(std::log10(std::fabs(value))));
}
} // namespace

std::string UnitFormatter::ToString(double value)
{
    return ToString(value, FindUnit(value), DefaultFormat);
}

std::string UnitFormatter::ToString(double value, std::string_view format)
{
    return ToString(value, FindUnit(value), format);
}

std::string UnitFormatter::ToString(double value, const Unit& unit, std::string_view format)
{
    if (!std::isfinite(value))
        return NotFiniteText;
    const double shown = value / std::pow(10.0, unit.exponent);
    return TamselExtra::NumberFormat::ToString(shown, format) + unit.name;
}

Unit UnitFormatter::FindUnit(double value)
{
    return FindUnit(value, g_style);
}

Unit UnitFormatter::FindUnit(double value, UnitStyle style)
{
    // log10 of 0 or of a non-finite value has no integer floor; the text of such values never shows a unit.
    if (value == 0.0 || !std::isfinite(value))
        return Zero();
    const int64_t k = DecimalExponent(value);
    const std::vector<Unit>& units = Units(style);
    if (style == UnitStyle::e)
    {
        // Below 15 the exponent drops to a multiple of 3, above that it stays exact: k = 7 gives e
        // = 6 and row 2, k = 20 gives row 10, "e20".
        const int64_t e = k < 15 ? 3 * (k / 3) : k;
        if (e < 0)
            return Zero();
        if (e <= 14)
            return units[static_cast<size_t>(e / 3)];
        if (e >= 309)
            return Infinity();
        return units[static_cast<size_t>(e - 10)];
    }
    // Division truncates toward zero, so k = -1 and k = -2 give row 0, whose unit equals Zero().
    const int64_t q = k / 3;
    if (3 * q < 0)
        return Zero();
    // The DuTr table has 23 rows, so k = 69 gives q = 23 and lands here.
    if (q >= static_cast<int64_t>(units.size()))
        return Infinity();
    return units[static_cast<size_t>(q)];
}

void UnitFormatter::SetUnit(int style)
{
    // Numbers other than 0 and 1 select DuTr.
    g_style = style == 0 ? UnitStyle::aabb : style == 1 ? UnitStyle::e : UnitStyle::DuTr;
}

UnitStyle UnitFormatter::Style()
{
    return g_style;
}

const std::vector<Unit>& UnitFormatter::Units(UnitStyle style)
{
    // Static storage keeps the returned references valid after the call.
    static const std::vector<Unit> duTr = MakeDuTr();
    static const std::vector<Unit> aabb = MakeAabb();
    static const std::vector<Unit> e = MakeE();
    switch (style)
    {
    case UnitStyle::aabb:
        return aabb;
    case UnitStyle::e:
        return e;
    case UnitStyle::DuTr:
        break;
    }
    return duTr;
}

const Unit& UnitFormatter::Zero()
{
    static const Unit zero{0, ""};
    return zero;
}

const Unit& UnitFormatter::Infinity()
{
    static const Unit infinity{0, "(VeryBIG)"};
    return infinity;
}
