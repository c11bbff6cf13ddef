#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine
{

/// Shortest text that reads back to the same float, invariant culture ("1.5", "1E+20", "NaN",
/// "Infinity", "-Infinity"), as the game's stored number texts expect.
std::string ToText(float value);
/// Shortest round-trip text of a double, same rules as the float form.
std::string ToText(double value);
/// The general text of a float with 7 significant digits, or with 9 when the 7-digit text does not
/// read back to the same float ("0.5", "0.333333343", "1E-05", "1.5E+08"): the runtime's round-trip
/// float text, which stored vector texts use.
std::string ToRoundTripText(float value);
/// Decimal text of an integer.
std::string ToText(long long value);
std::string ToText(unsigned long long value);
inline std::string ToText(int value)
{
    return ToText(static_cast<long long>(value));
}
inline std::string ToText(long value)
{
    return ToText(static_cast<long long>(value));
}
inline std::string ToText(unsigned value)
{
    return ToText(static_cast<unsigned long long>(value));
}
inline std::string ToText(unsigned long value)
{
    return ToText(static_cast<unsigned long long>(value));
}
/// "True" or "False".
std::string ToText(bool value);
inline std::string ToText(std::string_view value)
{
    return std::string(value);
}
inline std::string ToText(const std::string& value)
{
    return value;
}
inline std::string ToText(const char* value)
{
    return value ? std::string(value) : std::string();
}
inline std::string ToText(char value)
{
    return std::string(1, value);
}

/// Parses a whole text as a number in the invariant "C" format (leading and trailing blanks allowed);
/// nothing on any other text. Accepts "NaN", "Infinity", "-Infinity" and exponents.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<long long> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

/// One "{index[,alignment][:format]}" item of a composite format.
struct FormatItem
{
    /// The argument's position.
    size_t index = 0;
    /// The text after the colon (empty when none).
    std::string_view formatText;
};

/// The composite-format parser every formatter shares: copies literal text ("{{" and "}}" are
/// braces), replaces each item whose index is below `count` by what `render` returns for it, padded
/// to the item's alignment (positive: right-aligned, negative: left-aligned). A stray brace, a bad
/// alignment or an index out of range is kept as written and logged as an error (and `wellFormed`, when
/// given, is set false).
std::string FormatComposite(std::string_view format, size_t count,
                            const std::function<std::string(const FormatItem&)>& render,
                            bool* wellFormed = nullptr);

/// Replaces "{0}", "{1}", ... in a composite format with the given argument texts; "{{" and "}}" are
/// literal braces. A stray brace or an index out of range is kept as written and logged as an error.
std::string FormatArgs(std::string_view format, std::initializer_list<std::string_view> args);

/// Implementation of Format over an array of argument texts.
std::string FormatArgsSpan(std::string_view format, const std::string_view* args, size_t count);

/// Composite formatting with positional arguments: Format("{0}.{1}: {2}", a, b, c).
template <typename... Args> std::string Format(std::string_view format, const Args&... args)
{
    const std::string texts[] = {std::string(), ToText(args)...};
    std::string_view views[sizeof...(Args) + 1];
    for (size_t i = 0; i < sizeof...(Args) + 1; ++i)
        views[i] = texts[i];
    return FormatArgsSpan(format, views + 1, sizeof...(Args));
}

/// Lower-cases ASCII letters.
std::string ToLowerAscii(std::string_view text);
/// Upper-cases ASCII letters.
std::string ToUpperAscii(std::string_view text);

} // namespace engine
