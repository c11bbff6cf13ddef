/*
 * Turns numbers into display text and compares or hashes strings. The two ShortFormat overloads
 * share one scheme: divide by a thousand until the value is below a thousand, count the divisions
 * in k, and let ShortSuffix turn k into the suffix. The double version rounds its decimals, while
 * the big integer version works them out with integer arithmetic alone. The edit distance first
 * converts both texts to UTF-16, and the hash works on the raw bytes.
 */
#include "toolkit/helpers/StringUtils.h"

#include "engine/core/Text.h"
#include "toolkit/helpers/BigInteger.h"
#include "toolkit/helpers/NumberFormat.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace TamselExtra
{

namespace
{

// The position in this text is the power of a thousand less one, so the order matters.
constexpr std::string_view sfChars1 = "KMBT";
constexpr std::string_view sfChars2 = "abcdefghijklmnopqrstuvwxyz";

// Decodes UTF-8 into UTF-16 code units so distances count the way the original text type does;
// a malformed byte counts as one unit of its own rather than being dropped.
std::u16string ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        size_t len = 1;
        // The lead byte fixes the sequence length, and the mask keeps just its payload bits.
        if (c >= 0xF0 && c <= 0xF4)
            len = 4, cp = c & 0x07;
        else if (c >= 0xE0)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xC2 && c < 0xE0)
            len = 2, cp = c & 0x1F;
        // A single byte is valid only as ASCII, so a stray continuation byte fails here. For
        // longer sequences the length test keeps the loop below from reading past the end of the
        // text.
        bool ok = len == 1 ? c < 0x80 : i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k)
        {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok)
        {
            out.push_back(u'\uFFFD');
            // Advancing by one byte, not by len, lets decoding pick up again at the very next
            // byte.
            ++i;
            continue;
        }
        if (cp >= 0x10000)
        {
            // Code points above U+FFFF need a surrogate pair and so count as two units: U+1F600
            // leaves 0xF600, which splits into 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
        else
        {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

struct DigestContextDeleter
{
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

std::string RomanOf(int number)
{
    // Must stay in descending order with the subtractive pairs in place, because the loop takes
    // the largest entry that fits: 1994 gives M, CM, XC, IV.
    static constexpr struct
    {
        int value;
        const char* text;
    } table[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                 {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string out;
    for (const auto& entry : table)
    {
        while (number >= entry.value)
        {
            out += entry.text;
            number -= entry.value;
        }
    }
    return out;
}

} // namespace

std::string StringUtils::ToOrdinals(int i)
{
    if (i <= 0)
        return engine::ToText(i);
    const int hundred = i % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" whatever their last digit, also within larger numbers: 112 gives
    // "112th" but 122 gives "122nd".
    if (hundred < 11 || hundred > 13)
    {
        switch (i % 10)
        {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return engine::ToText(i) + suffix;
}

std::string StringUtils::ToRoman(int number)
{
    if (number < 0 || number > 3999)
        throw std::out_of_range("insert value betwheen 1 and 3999");
    return RomanOf(number);
}

int StringUtils::LevenshteinDistance(std::string_view source, std::string_view target)
{
    const std::u16string s = ToUtf16(source);
    const std::u16string t = ToUtf16(target);
    if (s.empty())
        return static_cast<int>(t.size());
    if (t.empty())
        return static_cast<int>(s.size());
    // Two rows suffice: each cell only looks at the row above and the cell to its left.
    std::vector<int> previous(t.size() + 1);
    std::vector<int> current(t.size() + 1);
    // Row zero: building the first j units of the target from nothing takes j insertions.
    for (size_t j = 0; j <= t.size(); ++j)
        previous[j] = static_cast<int>(j);
    for (size_t i = 1; i <= s.size(); ++i)
    {
        current[0] = static_cast<int>(i);
        for (size_t j = 1; j <= t.size(); ++j)
        {
            const int cost = s[i - 1] == t[j - 1] ? 0 : 1;
            // The three candidates are a deletion, an insertion, and a substitution that is free
            // when the units match.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
        }
        // The finished row becomes the one above, which is why the result is read from previous
        // after the loop.
        std::swap(previous, current);
    }
    return previous[t.size()];
}

std::string StringUtils::FastHash(std::string_view str)
{
    return _HashSHA256(str);
}

std::string StringUtils::_HashSHA256(std::string_view str)
{
    // A context per call keeps the hash safe to use from any thread.
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> ctx(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The steps must run in this order, and a failure in one of them ends in an empty string
    // instead of a partial digest.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), str.data(), str.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
    {
        return std::string();
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0x0F];
    }
    return out;
}

std::string StringUtils::ShortSuffix(int k)
{
    if (k <= 0)
        return std::string();
    if (k <= static_cast<int>(sfChars1.size()))
        return std::string(1, sfChars1[k - 1]);
    std::string letters;
    // Letters start at k = 5, so 5 gives "a" and 30 gives "z".
    long long n = static_cast<long long>(k) - 5;
    while (n >= 0)
    {
        letters.insert(letters.begin(), sfChars2[static_cast<size_t>(n % 26)]);
        // The extra minus one makes up for the missing zero digit: k = 31 starts with n = 26,
        // writes "a", goes on with n = 0 and ends as "aa".
        n = n / 26 - 1;
    }
    return letters;
}

std::string StringUtils::ShortFormat(double d, int maxDecimal, std::string_view format)
{
    if (!std::isfinite(d))
        return engine::ToText(d);
    // Scaling works on the magnitude and the sign returns after rounding. With two decimals
    // 1234567 is divided twice to 1.234567, rounds to 1.23 and prints as "1.23M".
    double b = std::fabs(d);
    int k = 0;
    while (b >= 1000.0)
    {
        b /= 1000.0;
        ++k;
    }
    const double number = NumberFormat::RoundToEven(b, maxDecimal);
    const double signedNumber = d >= 0.0 ? number : -number;
    return NumberFormat::Format(format, {NumberFormat::Arg(signedNumber), NumberFormat::Arg(ShortSuffix(k))});
}

std::string StringUtils::ShortFormat(const BigInteger& d, int maxDecimal, std::string_view format)
{
    const int s = d.Sign();
    const BigInteger a = BigInteger::Abs(d);
    BigInteger v = a;
    int k = 0;
    const BigInteger thousand(1000);
    while (v >= thousand)
    {
        v = v / thousand;
        ++k;
    }
    std::string text = (v * BigInteger(s)).ToString();
    if (maxDecimal > 0)
    {
        const BigInteger p = BigInteger::Pow(BigInteger(10), maxDecimal);
        const BigInteger q = BigInteger::Pow(thousand, k);
        // Scaling up before the division keeps the wanted decimals in whole numbers: 1234567 with
        // two decimals gives 123, and taking off the whole part leaves the digits 23.
        const BigInteger r = (a * p) / q;
        const BigInteger digits = r - (r / p) * p;
        if (digits > BigInteger(0))
        {
            std::string decimals = digits.ToString();
            // Leading zeros are lost when the digits become text: 1050000 leaves 5, which must
            // read "05" to give "1.05M" and not "1.5M".
            if (static_cast<int>(decimals.size()) < maxDecimal)
                decimals.insert(0, static_cast<size_t>(maxDecimal) - decimals.size(), '0');
            while (!decimals.empty() && decimals.back() == '0')
                decimals.pop_back();
            text += "." + decimals;
        }
    }
    return NumberFormat::Format(format, {NumberFormat::Arg(text), NumberFormat::Arg(ShortSuffix(k))});
}

} // namespace TamselExtra
