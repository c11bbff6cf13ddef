#pragma once

#include "engine/core/HashPrimes.h"

#include <array>
#include <cstdint>

namespace TamselExtra
{

/// Prime table sizes of the serializable dictionary.
class PrimeHelper
{
  public:
    /// The ascending primes tried first (the engine's table).
    static constexpr const std::array<int32_t, 72>& Primes = engine::HashPrimes;

    /// Trial division by odd numbers up to the square root; 1 counts as prime.
    static bool IsPrime(int32_t n);
    /// The smallest table prime of at least `min`; beyond the table the first odd prime from there
    /// whose predecessor is not a multiple of 101. Throws for a negative `min`.
    static int32_t GetPrime(int32_t min);
    /// The prime size to grow to from `oldSize` (about twice as large).
    static int32_t ExpandPrime(int32_t oldSize);

    /// Largest size growth reaches before the 31-bit limit.
    static constexpr int32_t MaxPrimeArrayLength = 2146435069;
};

} // namespace TamselExtra
