#pragma once

#include <array>
#include <cstdint>

namespace TamselExtra
{

/// Decimal number of the runtime's 128-bit layout: a 96-bit unsigned mantissa, a sign and a
/// power-of-ten scale from 0 to 28; the value is (sign) mantissa / 10^scale.
class Decimal
{
  public:
    /// Zero.
    constexpr Decimal() = default;
    /// Value from the three mantissa words (low first), the sign and the scale; throws
    /// std::out_of_range when scale is above 28.
    Decimal(uint32_t low, uint32_t middle, uint32_t high, bool isNegative, uint8_t scale);
    /// Exact value of a 64-bit integer (scale 0).
    Decimal(long long value);

    /// The four 32-bit words: low, middle and high mantissa words, then the flags word (scale in
    /// bits 16 to 23, sign in bit 31).
    std::array<int32_t, 4> GetBits() const;

    bool IsNegative() const { return m_negative; }
    uint8_t Scale() const { return m_scale; }

  private:
    uint32_t m_low = 0;
    uint32_t m_middle = 0;
    uint32_t m_high = 0;
    bool m_negative = false;
    uint8_t m_scale = 0;
};

} // namespace TamselExtra
