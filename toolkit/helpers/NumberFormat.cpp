/*
 * Turns numbers into text from standard or custom format strings and fills composite formats with
 * them. ToString wraps the value in a DigitSource, a function that delivers sign, integer digits
 * and fraction digits for a requested number of decimals. WithSpec then picks the default text,
 * Standard or Custom, which ask that source for digits and lay them out. Floating-point digits
 * come from ExactDigits, which rounds on the exact decimal expansion. Format and TryFormat reach
 * the same path through Arg::ToText.
 */
#include "toolkit/helpers/NumberFormat.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace TamselExtra
{

namespace
{

// A number ready for layout: its sign and the digits before and after the point.
struct Digits
{
    bool negative = false;
    std::string integerPart;
    std::string fractionPart;

    // Looks at the digits after rounding, so -0.001 at two decimals counts as zero while its
    // negative flag is still set.
    bool IsZero() const
    {
        auto zero = [](const std::string& s)
        { return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; }); };
        return zero(integerPart) && zero(fractionPart);
    }
};

using DigitSource = std::function<Digits(int decimals)>;

DigitSource FromDouble(double value)
{
    return [value](int decimals)
    {
        Digits d;
        // signbit also catches -0.0, which a comparison with zero would miss.
        d.negative = std::signbit(value);
        NumberFormat::ExactDigits(value, decimals, d.integerPart, d.fractionPart);
        return d;
    };
}

DigitSource FromInteger(long long value)
{
    return [value](int decimals)
    {
        Digits d;
        d.negative = value < 0;
        // The sign is cut from the text instead of negating the value, because the smallest long
        // long has no positive counterpart.
        std::string text = engine::ToText(value);
        d.integerPart = d.negative ? text.substr(1) : text;
        // An integer has no fraction, so requested decimals are zeros: 5 with "F2" becomes "5.00".
        d.fractionPart.assign(static_cast<size_t>(std::max(0, decimals)), '0');
        return d;
    };
}

std::string Group(const std::string& integerPart)
{
    std::string out;
    const size_t n = integerPart.size();
    for (size_t i = 0; i < n; ++i)
    {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three: "1234567" gets commas at i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += integerPart[i];
    }
    return out;
}

// Accepts one letter followed by at most two digits and returns the letter in upper case;
// precision is -1 when no digits follow. Anything else, such as "0.#", returns false and is
// treated as a custom pattern.
bool ParseStandard(std::string_view formatText, char& letter, int& precision)
{
    if (formatText.empty() || !std::isalpha(static_cast<unsigned char>(formatText[0])))
        return false;
    const std::string_view rest = formatText.substr(1);
    if (rest.size() > 2 ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(formatText[0])));
    precision = rest.empty() ? -1 : std::stoi(std::string(rest));
    return true;
}

std::string Custom(const DigitSource& source, std::string_view pattern, bool isInteger, double doubleValue,
                   long long integerValue)
{
    // Only the first section is honoured; the toolkit's patterns have one.
    const size_t sectionEnd = pattern.find(';');
    if (sectionEnd != std::string_view::npos)
        pattern = pattern.substr(0, sectionEnd);

    std::string prefix;
    std::string suffix;
    int minInteger = 0;
    int requiredDecimals = 0;
    int optionalDecimals = 0;
    bool grouping = false;
    bool percent = false;
    bool seenPlaceholder = false;
    bool afterPoint = false;
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        std::string literal;
        if (c == '0' || c == '#')
        {
            seenPlaceholder = true;
            if (afterPoint)
                (c == '0' ? requiredDecimals : optionalDecimals) += 1;
            else if (c == '0')
                ++minInteger;
            continue;
        }
        if (c == '.' && !afterPoint)
        {
            afterPoint = true;
            continue;
        }
        // A comma groups thousands only between the first placeholder and the point; elsewhere it
        // is literal text.
        if (c == ',' && seenPlaceholder && !afterPoint)
        {
            grouping = true;
            continue;
        }
        if (c == '\'' || c == '"')
        {
            const size_t close = pattern.find(c, i + 1);
            // A quote without a partner takes the rest of the pattern as literal text.
            const size_t stop = close == std::string_view::npos ? pattern.size() : close;
            literal = std::string(pattern.substr(i + 1, stop - i - 1));
            i = stop;
        }
        else if (c == '\\' && i + 1 < pattern.size())
        {
            literal = std::string(1, pattern[++i]);
        }
        else
        {
            // The percent sign is kept as text and also makes the value be multiplied by 100
            // before its digits are taken, so 0.25 with "0%" gives "25%".
            if (c == '%')
                percent = true;
            literal = std::string(1, c);
        }
        (seenPlaceholder ? suffix : prefix) += literal;
    }

    DigitSource digitsOf = source;
    if (percent)
        digitsOf = isInteger ? FromDouble(static_cast<double>(integerValue) * 100.0)
                             : FromDouble(doubleValue * 100.0);

    Digits d = digitsOf(requiredDecimals + optionalDecimals);
    // Digits were requested for required and optional places together; trailing zeros are now
    // dropped down to the required count. With "0.0##", 1.5 arrives as "500" and leaves "5".
    while (static_cast<int>(d.fractionPart.size()) > requiredDecimals && !d.fractionPart.empty() &&
           d.fractionPart.back() == '0')
        d.fractionPart.pop_back();
    std::string integerPart = d.integerPart;
    // Leading zeros go first and the padding puts back what the pattern demands: zero with "00"
    // gives "00", while 0.5 with "#.#" gives ".5". The min covers an all-zero part, where the
    // search returns npos.
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size()));
    if (static_cast<int>(integerPart.size()) < minInteger)
        integerPart.insert(0, static_cast<size_t>(minInteger) - integerPart.size(), '0');
    if (grouping)
        integerPart = Group(integerPart);

    std::string out;
    // A value that rounds to zero is written without a sign, as custom patterns do.
    if (d.negative && !d.IsZero())
        out += '-';
    out += prefix;
    out += integerPart;
    if (!d.fractionPart.empty())
        out += "." + d.fractionPart;
    out += suffix;
    // A pattern without any 0 or # yields just its literal text.
    if (!seenPlaceholder)
        return prefix;
    return out;
}

std::string Standard(const DigitSource& source, char letter, int precision, bool isInteger)
{
    switch (letter)
    {
    case 'F':
    case 'N':
    {
        Digits d = source(precision < 0 ? 2 : precision);
        // A negative floating-point value keeps its minus even when it rounds to zero: -0.001 with
        // "F2" gives "-0.00", unlike in a custom pattern.
        std::string out = d.negative && !(isInteger && d.IsZero()) ? "-" : "";
        out += letter == 'N' ? Group(d.integerPart) : d.integerPart;
        if (!d.fractionPart.empty())
            out += "." + d.fractionPart;
        return out;
    }
    case 'D':
    {
        Digits d = source(0);
        std::string digits = d.integerPart;
        // Padding counts digits only and the sign is added afterwards, so -7 with "D3" gives
        // "-007".
        if (precision > 0 && static_cast<int>(digits.size()) < precision)
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        return (d.negative ? "-" : "") + digits;
    }
    default:
        return std::string();
    }
}

// Chooses the layout. An empty format, G and R return the caller's default text; D is accepted for
// integers only. Other letter formats log an error and fall back to the default text, so a bad
// format still shows the number.
std::string WithSpec(const DigitSource& source, std::string_view formatText, bool isInteger,
                     double doubleValue, long long integerValue, const std::string& defaultText)
{
    if (formatText.empty())
        return defaultText;
    char letter = 0;
    int precision = -1;
    if (ParseStandard(formatText, letter, precision))
    {
        if (letter == 'G' || letter == 'R')
            return defaultText;
        if (letter == 'F' || letter == 'N' || (letter == 'D' && isInteger))
            return Standard(source, letter, precision, isInteger);
        engine::Console::LogError("NumberFormat: unsupported format \"" + std::string(formatText) + "\"");
        return defaultText;
    }
    return Custom(source, formatText, isInteger, doubleValue, integerValue);
}

} // namespace

void NumberFormat::ExactDigits(double value, int decimals, std::string& integerDigits,
                               std::string& fractionDigits)
{
    // The outputs are set to a valid zero first, so a NaN or an infinity leaves "0" and the right
    // count of fraction zeros.
    decimals = std::max(0, decimals);
    integerDigits = "0";
    fractionDigits.assign(static_cast<size_t>(decimals), '0');
    if (!std::isfinite(value))
        return;
    // Any double has at most 1074 fraction digits, so this precision prints its exact value and the
    // rounding below sees the true digits, not already-rounded ones.
    const int precision = std::max(decimals + 1, 1080);
    const double magnitude = std::fabs(value);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif
    // The buffer is sized by the measuring call; GCC's optimiser cannot see that and warns anyway.
    const int size = std::snprintf(nullptr, 0, "%.*f", precision, magnitude);
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, magnitude);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    const std::string_view text(buffer.data(), static_cast<size_t>(size));
    const size_t point = text.find('.');
    std::string digits = std::string(text.substr(0, point)) +
                         std::string(text.substr(point + 1, static_cast<size_t>(decimals)));
    // The first digit cut off decides alone, which is exact because the text is not rounded
    // beforehand. 0.125 to two decimals gives 0.13, but 2.675 is stored slightly below that value
    // and gives 2.67. The precision of at least decimals + 1 guarantees that this digit exists.
    const bool roundUp = text[point + 1 + static_cast<size_t>(decimals)] >= '5';
    if (roundUp)
    {
        // The carry runs leftwards through the nines. For 9.99 to one decimal, "99" becomes "00",
        // the insert below makes it "100", and splitting off one decimal leaves "10" and "0".
        size_t i = digits.size();
        while (i > 0)
        {
            --i;
            if (digits[i] == '9')
            {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        if (i == 0 && digits[0] == '0')
            digits.insert(digits.begin(), '1');
    }
    const size_t integerCount = digits.size() - static_cast<size_t>(decimals);
    integerDigits = digits.substr(0, integerCount);
    fractionDigits = digits.substr(integerCount);
    integerDigits.erase(0, std::min(integerDigits.find_first_not_of('0'), integerDigits.size() - 1));
}

std::string NumberFormat::ToString(double value, std::string_view formatText)
{
    // NaN and infinities have no digits to lay out, so they skip the format altogether.
    if (!std::isfinite(value))
        return engine::ToText(value);
    return WithSpec(FromDouble(value), formatText, false, value, 0, engine::ToText(value));
}

std::string NumberFormat::ToString(float value, std::string_view formatText)
{
    if (!std::isfinite(value))
        return engine::ToText(value);
    // The layout digits come from the float widened to double, but the default text comes from the
    // float itself. So 0.1f reads "0.1" by default and "0.1000000015" with "F10".
    return WithSpec(FromDouble(value), formatText, false, value, 0, engine::ToText(value));
}

std::string NumberFormat::ToString(long long value, std::string_view formatText)
{
    return WithSpec(FromInteger(value), formatText, true, 0.0, value, engine::ToText(value));
}

double NumberFormat::RoundToEven(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 15);
    // Doubles of this size have no fraction bits left, so there is nothing to round.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16)
        return value;
    const double power = std::pow(10.0, decimals);
    // nearbyint follows the default rounding mode: halves to the even neighbour.
    return std::nearbyint(value * power) / power;
}

std::string NumberFormat::Arg::ToText(std::string_view formatText) const
{
    switch (m_kind)
    {
    case Kind::Text:
        return m_text;
    case Kind::Integer:
        return NumberFormat::ToString(m_integer, formatText);
    case Kind::Float:
        // Narrowing restores the original float exactly, which selects the float overload and its
        // shorter default text.
        return NumberFormat::ToString(static_cast<float>(m_number), formatText);
    case Kind::Double:
        return NumberFormat::ToString(m_number, formatText);
    }
    return m_text;
}

std::string NumberFormat::Format(std::string_view format, std::initializer_list<Arg> args)
{
    std::string out;
    TryFormat(format, args, out);
    return out;
}

bool NumberFormat::TryFormat(std::string_view format, std::initializer_list<Arg> args, std::string& out)
{
    bool wellFormed = true;
    // The callback indexes args without a check of its own and relies on the count passed here to
    // keep item.index in range.
    out = engine::FormatComposite(
        format, args.size(),
        [&args](const engine::FormatItem& item) { return args.begin()[item.index].ToText(item.formatText); },
        &wellFormed);
    return wellFormed;
}

} // namespace TamselExtra
