#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace TamselExtra
{

/// Invariant-culture number texts with format parts: standard "F2", "N1", "D3", "G"/"R" and custom
/// patterns such as "0.#", "00" and "#,0.###". Rounding to a number of decimals is half away from zero
/// on the exact decimal value of the number, as the runtime's numeric formats do.
class NumberFormat
{
  public:
    NumberFormat() = delete;

    /// One argument of Format: a text, an integer, a float or a double (a float keeps its own
    /// shortest text, so 0.1f reads "0.1").
    class Arg
    {
      public:
        Arg(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
        Arg(const std::string& text) : m_kind(Kind::Text), m_text(text) {}
        Arg(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
        Arg(int value) : m_kind(Kind::Integer), m_integer(value) {}
        Arg(long value) : m_kind(Kind::Integer), m_integer(value) {}
        Arg(long long value) : m_kind(Kind::Integer), m_integer(value) {}
        Arg(float value) : m_kind(Kind::Float), m_number(value) {}
        Arg(double value) : m_kind(Kind::Double), m_number(value) {}

        /// The argument written with a format part ("" for the default text).
        std::string ToText(std::string_view formatText) const;

      private:
        enum class Kind
        {
            Text,
            Integer,
            Float,
            Double
        };
        Kind m_kind;
        std::string m_text;
        long long m_integer = 0;
        double m_number = 0.0;
    };

    /// Composite formatting: "{index[,alignment][:format]}", "{{" and "}}" for literal braces. A
    /// stray brace or a bad index is kept as written and logged as an error.
    static std::string Format(std::string_view format, std::initializer_list<Arg> args);
    /// Format into out; false (after the same error line) when the text is malformed.
    static bool TryFormat(std::string_view format, std::initializer_list<Arg> args, std::string& out);

    /// A double written with a format part; "" gives the shortest round-trip text.
    static std::string ToString(double value, std::string_view formatText);
    /// A float written with a format part; "" gives the float's own shortest text.
    static std::string ToString(float value, std::string_view formatText);
    /// An integer written with a format part.
    static std::string ToString(long long value, std::string_view formatText);

    /// value rounded to decimals places with halves to even, scaling by a power of ten first (the
    /// runtime's rounding to decimals); decimals is held to 0..15 and huge values are returned as they are.
    static double RoundToEven(double value, int decimals);

    /// The digits of |value| rounded half away from zero to decimals places: integer digits (at
    /// least "0") and exactly decimals fraction digits, without a point or a sign.
    static void ExactDigits(double value, int decimals, std::string& integerDigits,
                            std::string& fractionDigits);
};

} // namespace TamselExtra
