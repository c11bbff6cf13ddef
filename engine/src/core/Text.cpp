/*
 * Turns numbers into text and back, fills placeholders in format texts and changes ASCII case.
 * Number output follows fixed rules on notation and spelling, and the parsers read the same
 * spellings, including NaN and Infinity. They answer nullopt for text they can't take, so callers
 * must check. The format functions all run through FormatComposite, which finds the placeholders
 * and leaves the text of each argument to a callback. Malformed formats are reported through
 * Console and still produce output.
 */
#include "engine/core/Text.h"

#include "engine/core/Console.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine
{
namespace
{
template <typename F> std::string FloatText(F value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Shortest round trip, in fixed notation while the decimal exponent lies between -5 and the type's
    // precision (7 digits for float, 15 for double), scientific outside, the way the runtime's
    // round-trip number texts read: 0.0001 and 1E-05, 1000000 and 1E+07 (float), 1E+15 (double).
    const F mag = std::fabs(value);
    // The type's size tells float from double, so the same number can read differently: 1E+07 as
    // float, 10000000 as double.
    const F upper = sizeof(F) == sizeof(float) ? F(1e7) : F(1e15);
    // Zero is excluded because it lies below the lower bound and would otherwise come out in
    // scientific form.
    const bool scientific = mag != 0 && (mag >= upper || mag < F(1e-4));
    // Without a precision argument, to_chars gives the fewest digits that read back as the same
    // value, so 0.1f is 0.1 and not its longer double expansion.
    auto res = std::to_chars(buf, buf + sizeof buf, value,
                             scientific ? std::chars_format::scientific : std::chars_format::fixed);
    std::string s(buf, res.ptr);
    if (scientific)
    {
        // "1e+20" -> "1E+20", "1.5e-07" -> "1.5E-07"
        auto e = s.find('e');
        if (e != std::string::npos)
        {
            s[e] = 'E';
            std::string exp = s.substr(e + 1);
            char sign = '+';
            size_t p = 0;
            if (!exp.empty() && (exp[0] == '+' || exp[0] == '-'))
            {
                sign = exp[0];
                p = 1;
            }
            std::string digits = exp.substr(p);
            while (digits.size() < 2)
                digits.insert(digits.begin(), '0');
            s = s.substr(0, e + 1) + sign + digits;
        }
    }
    if (s == "-0")
        s = "-0";
    return s;
}

// The general format with `digits` significant digits: fixed while the decimal exponent lies in
// [-4, digits), else d.dddE+XX; trailing zeros dropped.
std::string GeneralText(double value, int digits)
{
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    char buf[64];
    // One digit stands before the point, hence digits - 1 after it. Rounding happens here, before
    // the exponent is read: 9999999.6 with 7 digits becomes 1.000000e+07 and ends as 1E+07. NaN
    // and infinity must be handled by the caller, since their text has no exponent to find.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    const std::string s(buf, res.ptr);
    const size_t e = s.find('e');
    const bool negative = s.front() == '-';
    // Collects the bare digits without sign or point; the point is placed anew below. At least one
    // digit survives the removal of trailing zeros.
    std::string mantissa;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.')
            mantissa += s[i];
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string out = negative ? "-" : "";
    if (exponent > -5 && exponent < digits)
    {
        // The exponent says where the point goes. 0.00012 has digits 12 and exponent -4, giving
        // "0." plus three zeros plus 12. 1200 has digits 12 and exponent 3, so two zeros are
        // added. 12.5 has digits 125 and exponent 1, so the point follows the second digit.
        if (exponent < 0)
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
        else if (static_cast<size_t>(exponent) + 1 >= mantissa.size())
            out += mantissa + std::string(static_cast<size_t>(exponent) + 1 - mantissa.size(), '0');
        else
            out += mantissa.substr(0, static_cast<size_t>(exponent) + 1) + "." +
                   mantissa.substr(static_cast<size_t>(exponent) + 1);
        return out;
    }
    out += mantissa.substr(0, 1);
    if (mantissa.size() > 1)
        out += "." + mantissa.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits, as in 1E-05; 1E+20 needs no filling.
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

// Strips just these four characters, independent of the locale. The result is a view into the
// caller's text.
std::string_view Trim(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}
} // namespace

std::string ToText(float value)
{
    return FloatText(value);
}
std::string ToText(double value)
{
    return FloatText(value);
}
std::string ToText(long long value)
{
    return std::to_string(value);
}

// Tries 7 digits and moves to 9, enough for any float, when the short text reads back differently.
// 16777216 shows why: 7 digits give 1.677722E+07, which reads as 16777220, so the result is
// 16777216 from the 9-digit attempt.
std::string ToRoundTripText(float value)
{
    if (std::isnan(value) || std::isinf(value))
        return FloatText(value);
    std::string text = GeneralText(value, 7);
    if (ParseFloat(text) != value)
        text = GeneralText(value, 9);
    return text;
}
std::string ToText(unsigned long long value)
{
    return std::to_string(value);
}
// Capitalised, so these aren't the spellings JSON uses for its booleans.
std::string ToText(bool value)
{
    return value ? "True" : "False";
}

// Surrounding whitespace is allowed, but "1.5x" or an empty text gives nullopt. The decimal sign
// is a point.
std::optional<double> ParseDouble(std::string_view text)
{
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    if (text == "NaN")
        return std::nan("");
    if (text == "Infinity" || text == "+Infinity")
        return HUGE_VAL;
    if (text == "-Infinity")
        return -HUGE_VAL;
    // from_chars doesn't accept a leading plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
    {
        // Overflow reads as infinity; underflow as zero, the way the runtime's parser answers.
        std::string copy(text);
        // from_chars leaves v unchanged when out of range, so strtod supplies the result: 1e999
        // gives infinity. It needs a terminated string, which a string_view doesn't promise, hence
        // the copy.
        return std::strtod(copy.c_str(), nullptr);
    }
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

// Parses straight to float instead of narrowing a double, which would round twice. The range is
// the float's too: 1e39 gives infinity here but a finite number from ParseDouble.
std::optional<float> ParseFloat(std::string_view text)
{
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    if (text == "NaN")
        return std::nanf("");
    if (text == "Infinity" || text == "+Infinity")
        return HUGE_VALF;
    if (text == "-Infinity")
        return -HUGE_VALF;
    if (text.front() == '+')
        text.remove_prefix(1);
    float v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
    {
        std::string copy(text);
        return std::strtof(copy.c_str(), nullptr);
    }
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

// Decimal whole numbers only: "3.0" is refused. Unlike the floating parsers, a number out of range
// gives nullopt.
std::optional<long long> ParseInt64(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

// Parses in 64 bits first so the range can be tested: 3000000000 gives nullopt instead of
// wrapping.
std::optional<int> ParseInt(std::string_view text)
{
    auto v = ParseInt64(text);
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(*v);
}

// Replaces placeholders of the form {index,alignment:format}, where the last two parts are
// optional; doubled braces stand for single ones. A bad placeholder is copied as written and the
// rest is still processed. render is called only with an index below count. wellFormed may be
// null.
std::string FormatComposite(std::string_view format, size_t count,
                            const std::function<std::string(const FormatItem&)>& render, bool* wellFormed)
{
    std::string out;
    out.reserve(format.size() + 16);
    bool bad = false;
    for (size_t i = 0; i < format.size(); ++i)
    {
        const char c = format[i];
        if (c == '{')
        {
            if (i + 1 < format.size() && format[i + 1] == '{')
            {
                out += '{';
                ++i;
                continue;
            }
            // The first closing brace ends the placeholder, so a format text can't contain one.
            const size_t close = format.find('}', i + 1);
            if (close == std::string_view::npos)
            {
                // Without a closing brace the rest is copied unchanged and the scan ends.
                bad = true;
                out += format.substr(i);
                break;
            }
            const std::string_view inner = format.substr(i + 1, close - i - 1);
            // The colon is split off before the comma is looked for, so a comma in the format text
            // isn't taken for an alignment. "0,5:X" gives index 0, alignment 5 and format X.
            const size_t colon = inner.find(':');
            const std::string_view head = inner.substr(0, colon);
            const size_t comma = head.find(',');
            const auto index = ParseInt(head.substr(0, comma));
            std::optional<int> alignment = 0;
            if (comma != std::string_view::npos)
                alignment = ParseInt(head.substr(comma + 1));
            if (!index || !alignment || *index < 0 || static_cast<size_t>(*index) >= count)
            {
                bad = true;
                out += format.substr(i, close - i + 1);
            }
            else
            {
                FormatItem item;
                item.index = static_cast<size_t>(*index);
                if (colon != std::string_view::npos)
                    item.formatText = inner.substr(colon + 1);
                std::string text = render(item);
                // Widened before abs because the smallest int has no positive counterpart. Width
                // counts bytes, and longer texts aren't cut. With "ab", an alignment of 5 puts
                // three spaces in front and -5 puts them behind.
                const size_t width = static_cast<size_t>(std::abs(static_cast<long long>(*alignment)));
                if (text.size() < width)
                {
                    if (*alignment > 0)
                        text.insert(0, width - text.size(), ' ');
                    else
                        text.append(width - text.size(), ' ');
                }
                out += text;
            }
            // Continues after the closing brace, so braces inside an inserted text aren't scanned
            // again.
            i = close;
        }
        else if (c == '}')
        {
            // A single closing brace is still output, but marks the format as malformed.
            if (i + 1 < format.size() && format[i + 1] == '}')
                ++i;
            else
                bad = true;
            out += '}';
        }
        else
        {
            out += c;
        }
    }
    // Logged once after the scan, however many places were wrong. LogError takes the finished text
    // without formatting it, so this can't lead back here.
    if (bad)
        Console::LogError(std::string("Format: malformed format text \"") + std::string(format) + "\"");
    if (wellFormed)
        *wellFormed = !bad;
    return out;
}

// args must hold count entries; FormatComposite rejects larger indexes before the callback reads
// the array.
std::string FormatArgsSpan(std::string_view format, const std::string_view* args, size_t count)
{
    // These arguments are texts already, so a format text after a colon has nothing to apply to.
    return FormatComposite(format, count,
                           [args](const FormatItem& item) { return std::string(args[item.index]); });
}

std::string FormatArgs(std::string_view format, std::initializer_list<std::string_view> args)
{
    return FormatArgsSpan(format, args.begin(), args.size());
}

// Changes only A to Z, so bytes of UTF-8 characters pass through and the locale plays no part.
std::string ToLowerAscii(std::string_view text)
{
    std::string s(text);
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string ToUpperAscii(std::string_view text)
{
    std::string s(text);
    for (auto& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace engine
