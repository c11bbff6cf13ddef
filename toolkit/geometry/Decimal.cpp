/*
 * Packs a sign, a 96-bit mantissa and a decimal scale into separate fields and lays them out as
 * four words on request.
 */
#include "toolkit/geometry/Decimal.h"

#include <stdexcept>

namespace TamselExtra
{

Decimal::Decimal(uint32_t low, uint32_t middle, uint32_t high, bool isNegative, uint8_t scale)
    : m_low(low), m_middle(middle), m_high(high), m_negative(isNegative), m_scale(scale)
{
    if (scale > 28)
        throw std::out_of_range("Decimal's scale value must be between 0 and 28, inclusive.");
}

Decimal::Decimal(long long value) : m_negative(value < 0)
{
    // Through unsigned arithmetic so the most negative value keeps its magnitude.
    uint64_t magnitude = static_cast<uint64_t>(value);
    // Two's complement negation: -1 is all ones, inverts to 0 and becomes 1.
    if (value < 0)
        magnitude = ~magnitude + 1u;
    m_low = static_cast<uint32_t>(magnitude);
    m_middle = static_cast<uint32_t>(magnitude >> 32);
}

std::array<int32_t, 4> Decimal::GetBits() const
{
    // A negative number with scale 2 gives the flags word 0x80020000.
    uint32_t flags = static_cast<uint32_t>(m_scale) << 16;
    if (m_negative)
        flags |= 0x80000000u;
    return {static_cast<int32_t>(m_low), static_cast<int32_t>(m_middle), static_cast<int32_t>(m_high),
            static_cast<int32_t>(flags)};
}

} // namespace TamselExtra
