#pragma once

#include "engine/content/Value.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Converts a bound value before it is written into its target member: to text through a format, to a
/// number (parsed from its text, else a default), to a flag, or to text in another letter case.
class DataConverter
{
  public:
    /// The conversion applied.
    enum class Type
    {
        None = 0,
        String = 1,
        Int = 2,
        Long = 3,
        Float = 4,
        Double = 5,
        Bool = 6,
        NotBool = 7,
        LowerCaseString = 8,
        UpperCaseString = 9,
        CapitalizedString = 10
    };

    /// The conversion applied by Convert(data).
    Type type = Type::None;
    /// Composite format of the text conversions ("{0}" gives the value's own text).
    std::string format = "{0}";
    /// The number given when a value does not parse (truncated for Int and Long).
    double defaultValue = 0;

    /// Convert(data, type).
    engine::Value Convert(const engine::Value& data) const;
    /// The value converted as `kind` says; numbers and flags that do not parse give defaultValue.
    engine::Value Convert(const engine::Value& data, Type kind) const;
    /// A copy of the three settings.
    DataConverter Clone() const { return *this; }

    /// The text a value formats to as "{0}": empty for none, "True"/"False", round-trip numbers.
    static std::string TextOf(const engine::Value& data);

    static void RegisterFields(engine::TypeBuilder<DataConverter>& t);

  private:
    bool ToBool(const engine::Value& data) const;
    std::string Formatted(const engine::Value& data) const;
};
