/*
 * Converts bytes to Base64 text and back, using the standard alphabet with = padding. Both
 * directions pass each group through one 24-bit number: three bytes on one side, four 6-bit digits
 * on the other.
 */
#include "engine/core/Base64.h"

#include <cstdint>

namespace engine
{
namespace
{
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverse of Alphabet, with -1 for any other character, including = and whitespace.
int ValueOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += Alphabet[n >> 6 & 63];
        out += Alphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // One leftover byte fills two digits and two = signs: "M" becomes "TQ==".
    if (rest == 1)
    {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += "==";
    }
    else if (rest == 2)
    {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += Alphabet[n >> 18 & 63];
        out += Alphabet[n >> 12 & 63];
        out += Alphabet[n >> 6 & 63];
        out += '=';
    }
    return out;
}

// Accepts only whole groups of four, so line breaks make it fail. out is empty after a failure;
// empty text succeeds with empty output.
bool Base64::TryDecode(std::string_view text, std::string& out)
{
    out.clear();
    if (text.size() % 4 != 0)
        return false;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4)
    {
        const bool last = i + 4 == text.size();
        int padding = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k)
        {
            const char c = text[i + k];
            // Padding counts only in the last two places of the last group; elsewhere = fails as
            // an unknown character.
            if (c == '=' && last && k >= 2)
            {
                ++padding;
                n <<= 6;
                continue;
            }
            const int value = ValueOf(c);
            // The padding test refuses a digit after =, as in "TQ=A".
            if (value < 0 || padding > 0)
            {
                out.clear();
                return false;
            }
            n = n << 6 | static_cast<uint32_t>(value);
        }
        out += static_cast<char>(n >> 16 & 0xFF);
        // Each = drops one output byte, so "TQ==" yields just "M".
        if (padding < 2)
            out += static_cast<char>(n >> 8 & 0xFF);
        if (padding < 1)
            out += static_cast<char>(n & 0xFF);
    }
    return true;
}

} // namespace engine
