#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace TamselExtra
{

/// Arbitrary-precision signed integer (a value type). Division truncates toward zero and the
/// remainder takes the dividend's sign, as in the language runtime the toolkit was designed on.
class BigInteger
{
  public:
    /// Zero.
    BigInteger();
    /// Exact value of a 64-bit integer.
    BigInteger(long long value);
    BigInteger(const BigInteger& other);
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger();

    /// The double with its fraction cut toward zero; throws std::overflow_error for NaN or an infinity.
    static BigInteger FromDouble(double value);
    /// Parses optional blanks, an optional sign and decimal digits; false (out untouched) otherwise.
    static bool TryParse(std::string_view text, BigInteger& out);

    /// -1, 0 or 1.
    int Sign() const;
    bool IsZero() const { return Sign() == 0; }
    /// Decimal text with a leading "-" when negative.
    std::string ToString() const;
    /// Nearest double (an infinity when too large).
    double ToDouble() const;
    /// True when the value fits a signed 64-bit integer.
    bool FitsInt64() const;
    /// The value as a 64-bit integer; only meaningful when FitsInt64().
    long long ToInt64() const;

    static BigInteger Abs(const BigInteger& value);
    /// value to the power exponent; throws std::out_of_range for a negative exponent.
    static BigInteger Pow(const BigInteger& value, int exponent);
    /// 10 to the power exponent (exponent >= 0).
    static BigInteger PowerOfTen(int exponent);
    static const BigInteger& Min(const BigInteger& a, const BigInteger& b) { return b < a ? b : a; }
    static const BigInteger& Max(const BigInteger& a, const BigInteger& b) { return a < b ? b : a; }
    /// Quotient truncated toward zero and the remainder with the dividend's sign; throws
    /// std::domain_error when the divisor is zero.
    static BigInteger DivRem(const BigInteger& dividend, const BigInteger& divisor, BigInteger& remainder);

    BigInteger operator-() const;
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    /// Throws std::domain_error when dividing by zero.
    BigInteger& operator/=(const BigInteger& other);
    /// Throws std::domain_error when dividing by zero.
    BigInteger& operator%=(const BigInteger& other);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

    /// Negative, zero or positive as a is below, equal to or above b.
    static int Compare(const BigInteger& a, const BigInteger& b);
    friend bool operator==(const BigInteger& a, const BigInteger& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b)
    {
        return Compare(a, b) <=> 0;
    }

  private:
    // Holds the library's integer record in place so the header stays free of its types.
    alignas(8) unsigned char m_storage[16];
    void* Raw();
    const void* Raw() const;
};

} // namespace TamselExtra
