/*
 * Picks table sizes for a hash map: growth doubles the old size and then looks for a prime at or
 * above it, first in the ascending table and then by trial division.
 */
#include "toolkit/collections/PrimeHelper.h"

#include "toolkit/collections/CollectionError.h"

#include <cmath>
#include <limits>

namespace TamselExtra
{

bool PrimeHelper::IsPrime(int32_t n)
{
    if ((n & 1) == 0)
        return n == 2;
    if (n < 0)
        return true;
    const auto limit = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    for (int64_t divisor = 3; divisor <= limit; divisor += 2)
    {
        if (n % divisor == 0)
            return false;
    }
    return true;
}

int32_t PrimeHelper::GetPrime(int32_t min)
{
    if (min < 0)
        throw CollectionError(CollectionError::Kind::Argument, "min < 0");
    for (const int32_t prime : Primes)
    {
        if (prime >= min)
            return prime;
    }
    // Setting the lowest bit starts at an odd number, and the 64-bit counter can step past the
    // 32-bit limit without overflow.
    for (int64_t candidate = min | 1; candidate < std::numeric_limits<int32_t>::max(); candidate += 2)
    {
        const auto c = static_cast<int32_t>(candidate);
        if (IsPrime(c) && (c - 1) % 101 != 0)
            return c;
    }
    return min;
}

int32_t PrimeHelper::ExpandPrime(int32_t oldSize)
{
    // Doubled in 64 bits so the limit test sees the true size: 1500000000 gives 3000000000 and is
    // capped, while 2146435069 gives 4292870138, which wraps to -2097158 and throws.
    const int64_t newSize = 2 * static_cast<int64_t>(oldSize);
    if (newSize > MaxPrimeArrayLength && oldSize < MaxPrimeArrayLength)
        return MaxPrimeArrayLength;
    // Past the limit the doubled size wraps like 32-bit arithmetic and is refused by GetPrime.
    return GetPrime(static_cast<int32_t>(static_cast<uint32_t>(newSize)));
}

} // namespace TamselExtra
