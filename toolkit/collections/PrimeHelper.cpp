#include "toolkit/collections/PrimeHelper.h"

#include "toolkit/collections/CollectionError.h"

#include <cmath>
#include <limits>

namespace TamselExtra
{

const std::array<int32_t, 72> PrimeHelper::Primes = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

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
    const int64_t newSize = 2 * static_cast<int64_t>(oldSize);
    if (newSize > MaxPrimeArrayLength && oldSize < MaxPrimeArrayLength)
        return MaxPrimeArrayLength;
    // Past the limit the doubled size wraps like 32-bit arithmetic and is refused by GetPrime.
    return GetPrime(static_cast<int32_t>(static_cast<uint32_t>(newSize)));
}

} // namespace TamselExtra
