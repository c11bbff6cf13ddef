#pragma once

#include <string>
#include <string_view>

namespace TamselExtra
{

class BigInteger;

/// Text helpers for presenting numbers: ordinals, Roman numerals, edit distance, hashing and the
/// short number format (K, M, B, T, then a, b, ... z, aa, ab, ...).
class StringUtils
{
  public:
    StringUtils() = delete;

    /// "1st", "2nd", "11th", ...; 0 and negative numbers get no suffix.
    static std::string ToOrdinals(int i);
    /// The Roman numeral of 1..3999, empty for 0; throws std::out_of_range for anything else.
    static std::string ToRoman(int number);
    /// Edit distance over UTF-16 code units of two UTF-8 texts (insert, delete, substitute cost 1).
    static int LevenshteinDistance(std::string_view source, std::string_view target);
    /// SHA-256 of the UTF-8 bytes as 64 lower-case hex digits; stable across runs and machines.
    static std::string FastHash(std::string_view str);
    /// Same as FastHash.
    static std::string _HashSHA256(std::string_view str);
    /// Short number format of a double: {0} the rounded number, {1} the suffix. A {0} without a
    /// format part writes the shortest round-trip text; "{0:0.#}" and the like are honoured.
    static std::string ShortFormat(double d, int maxDecimal = 0, std::string_view format = "{0}{1}");
    /// Short number format of a big integer; decimals are cut, not rounded, and trailing zeros dropped.
    static std::string ShortFormat(const BigInteger& d, int maxDecimal = 0,
                                   std::string_view format = "{0}{1}");
    /// Suffix of the k-th power of a thousand: "", "K", "M", "B", "T", then bijective base-26 letters.
    static std::string ShortSuffix(int k);
};

} // namespace TamselExtra
