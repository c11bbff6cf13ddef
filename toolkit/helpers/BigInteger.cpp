/*
 * Implements a signed integer of any size on top of GMP, whose record lives inside the object's
 * own byte storage. Each constructor initialises that record and the destructor clears it, so the
 * other methods can rely on a live record. Raw hands out the storage address and Z casts it to the
 * pointer type GMP expects. Failures that GMP would not report as exceptions are checked before
 * the GMP call.
 */
#include "toolkit/helpers/BigInteger.h"

#include <gmp.h>

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace TamselExtra
{

// The header reserves 16 bytes without including GMP, so a record that outgrows them must stop the
// build. Two 4-byte ints and an 8-byte pointer fill them exactly.
static_assert(sizeof(__mpz_struct) <= 16, "BigInteger storage is too small for the GMP record");
static_assert(alignof(__mpz_struct) <= 8, "BigInteger storage is under-aligned for the GMP record");

namespace
{

mpz_ptr Z(void* raw)
{
    return static_cast<mpz_ptr>(raw);
}

mpz_srcptr Z(const void* raw)
{
    return static_cast<mpz_srcptr>(raw);
}

// GMP raises a fatal arithmetic signal on a zero divisor instead of an exception, so this has to
// run before each division.
void CheckDivisor(const BigInteger& divisor)
{
    if (divisor.IsZero())
        throw std::domain_error("Attempted to divide by zero.");
}

} // namespace

void* BigInteger::Raw()
{
    return m_storage;
}

const void* BigInteger::Raw() const
{
    return m_storage;
}

BigInteger::BigInteger()
{
    mpz_init(Z(Raw()));
}

BigInteger::BigInteger(long long value)
{
    // mpz_set_si takes a long; on the targets we build for a long is 64 bits.
    static_assert(sizeof(long) == sizeof(long long), "64-bit long expected");
    mpz_init_set_si(Z(Raw()), static_cast<long>(value));
}

BigInteger::BigInteger(const BigInteger& other)
{
    mpz_init_set(Z(Raw()), Z(other.Raw()));
}

BigInteger::BigInteger(BigInteger&& other) noexcept
{
    // Swapping with a fresh zero leaves the source valid and cheap to destroy.
    mpz_init(Z(Raw()));
    mpz_swap(Z(Raw()), Z(other.Raw()));
}

BigInteger& BigInteger::operator=(const BigInteger& other)
{
    if (this != &other)
        mpz_set(Z(Raw()), Z(other.Raw()));
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept
{
    // The source takes over this object's old number and frees it when it is destroyed or
    // reassigned.
    if (this != &other)
        mpz_swap(Z(Raw()), Z(other.Raw()));
    return *this;
}

BigInteger::~BigInteger()
{
    mpz_clear(Z(Raw()));
}

BigInteger BigInteger::FromDouble(double value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("Value was either too large or too small for a BigInteger.");
    BigInteger out;
    mpz_set_d(Z(out.Raw()), value);
    return out;
}

bool BigInteger::TryParse(std::string_view text, BigInteger& out)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::string digits(text.substr(begin, end - begin));
    bool negative = false;
    // Just one sign is removed, so "--5" still holds a '-' and fails the digit check.
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-'))
    {
        negative = digits[0] == '-';
        digits.erase(0, 1);
    }
    if (digits.empty())
        return false;
    // mpz_set_str skips white space inside the text, so without this check "1 2" would parse as
    // 12.
    for (char c : digits)
    {
        if (c < '0' || c > '9')
            return false;
    }
    // Parsing into a local keeps out unchanged if the conversion fails.
    BigInteger value;
    if (mpz_set_str(Z(value.Raw()), digits.c_str(), 10) != 0)
        return false;
    if (negative)
        mpz_neg(Z(value.Raw()), Z(value.Raw()));
    out = std::move(value);
    return true;
}

int BigInteger::Sign() const
{
    return mpz_sgn(Z(Raw()));
}

std::string BigInteger::ToString() const
{
    // mpz_sizeinbase counts neither the sign nor the terminating zero, hence the 2 extra. In base
    // 10 it may also be one too high, so the text is cut to its real length afterwards.
    std::string out(mpz_sizeinbase(Z(Raw()), 10) + 2, '\0');
    mpz_get_str(out.data(), 10, Z(Raw()));
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

// A magnitude of up to 53 bits fits a double exactly and takes the short way. 9007199254740995
// needs 54 bits: truncation would give ...994, while rounding a tie to even gives ...996.
double BigInteger::ToDouble() const
{
    // mpz_get_d truncates; going through the decimal text rounds to the nearest double instead.
    if (mpz_sizeinbase(Z(Raw()), 2) <= 53)
        return mpz_get_d(Z(Raw()));
    return std::strtod(ToString().c_str(), nullptr);
}

bool BigInteger::FitsInt64() const
{
    return mpz_fits_slong_p(Z(Raw())) != 0;
}

long long BigInteger::ToInt64() const
{
    // For a value out of range GMP returns low bits with the sign kept, which looks like a normal
    // number, so ask FitsInt64 first.
    return mpz_get_si(Z(Raw()));
}

BigInteger BigInteger::Abs(const BigInteger& value)
{
    BigInteger out;
    mpz_abs(Z(out.Raw()), Z(value.Raw()));
    return out;
}

BigInteger BigInteger::Pow(const BigInteger& value, int exponent)
{
    // Without this check the cast below would turn -1 into an enormous unsigned exponent.
    if (exponent < 0)
        throw std::out_of_range("The number must be greater than or equal to zero.");
    BigInteger out;
    mpz_pow_ui(Z(out.Raw()), Z(value.Raw()), static_cast<unsigned long>(exponent));
    return out;
}

BigInteger BigInteger::PowerOfTen(int exponent)
{
    BigInteger out;
    // A negative exponent is raised to 0 and gives 1, where Pow throws.
    mpz_ui_pow_ui(Z(out.Raw()), 10, static_cast<unsigned long>(exponent < 0 ? 0 : exponent));
    return out;
}

BigInteger BigInteger::DivRem(const BigInteger& dividend, const BigInteger& divisor, BigInteger& remainder)
{
    CheckDivisor(divisor);
    // GMP needs two distinct outputs here. Using locals also lets remainder be the same object as
    // the dividend or divisor.
    BigInteger quotient;
    BigInteger rest;
    mpz_tdiv_qr(Z(quotient.Raw()), Z(rest.Raw()), Z(dividend.Raw()), Z(divisor.Raw()));
    remainder = std::move(rest);
    return quotient;
}

BigInteger BigInteger::operator-() const
{
    BigInteger out;
    mpz_neg(Z(out.Raw()), Z(Raw()));
    return out;
}

BigInteger& BigInteger::operator+=(const BigInteger& other)
{
    // GMP allows the result to share storage with its operands, so a += a needs no temporary; the
    // other compound operators rely on this too.
    mpz_add(Z(Raw()), Z(Raw()), Z(other.Raw()));
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other)
{
    mpz_sub(Z(Raw()), Z(Raw()), Z(other.Raw()));
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other)
{
    mpz_mul(Z(Raw()), Z(Raw()), Z(other.Raw()));
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& other)
{
    // The check precedes the write, so a throw leaves the dividend unchanged. Truncation makes -7
    // / 2 equal -3, and the matching remainder is -1.
    CheckDivisor(other);
    mpz_tdiv_q(Z(Raw()), Z(Raw()), Z(other.Raw()));
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& other)
{
    CheckDivisor(other);
    mpz_tdiv_r(Z(Raw()), Z(Raw()), Z(other.Raw()));
    return *this;
}

int BigInteger::Compare(const BigInteger& a, const BigInteger& b)
{
    return mpz_cmp(Z(a.Raw()), Z(b.Raw()));
}

} // namespace TamselExtra
