/*
 * Turns a bound value into what a target member needs, mostly by way of text. The string
 * conversions put the value's text through the composite format, while the number conversions
 * parse that text unformatted and fall back to defaultValue. The flag conversions judge the value
 * by its kind and parse only strings. Converting reads the settings and changes none of them.
 */
#include "core/binding/DataConverter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Text.h"
#include "engine/object/Object.h"

#include <cmath>
#include <limits>

namespace
{
// The double truncated toward zero, saturated at the integer's limits (a huge default stays defined).
template <typename I> I Truncate(double value)
{
    // NaN fails both comparisons below, and casting it to an integer is undefined behaviour.
    if (std::isnan(value))
        return 0;
    // For long long the maximum rounds up to 2^63 as a double, which the cast could not hold,
    // hence >= and not >.
    if (value >= static_cast<double>(std::numeric_limits<I>::max()))
        return std::numeric_limits<I>::max();
    if (value <= static_cast<double>(std::numeric_limits<I>::min()))
        return std::numeric_limits<I>::min();
    return static_cast<I>(value);
}
} // namespace

void DataConverter::RegisterFields(engine::TypeBuilder<DataConverter>& t)
{
    t.Field("type", &DataConverter::type);
    t.Field("format", &DataConverter::format);
    t.Field("defaultValue", &DataConverter::defaultValue);
}

std::string DataConverter::TextOf(const engine::Value& data)
{
    switch (data.GetKind())
    {
    case engine::Value::Kind::Null:
        return {};
    case engine::Value::Kind::Double:
    {
        // Values carry floats as doubles; a float's own shortest text reads "0.1", not "0.100000001".
        const double d = *data.Get<double>();
        const float f = static_cast<float>(d);
        return static_cast<double>(f) == d ? engine::ToText(f) : engine::ToText(d);
    }
    default:
        return data.ToText();
    }
}

std::string DataConverter::Formatted(const engine::Value& data) const
{
    return engine::Format(format, TextOf(data));
}

engine::Value DataConverter::Convert(const engine::Value& data) const
{
    return Convert(data, type);
}

engine::Value DataConverter::Convert(const engine::Value& data, Type kind) const
{
    switch (kind)
    {
    case Type::None:
        return data;
    case Type::String:
    case Type::CapitalizedString:
        return Formatted(data);
    case Type::LowerCaseString:
        return engine::ToLowerAscii(Formatted(data));
    case Type::UpperCaseString:
        return engine::ToUpperAscii(Formatted(data));
    case Type::Int:
    {
        if (auto n = engine::ParseInt(TextOf(data)))
            return *n;
        // With a defaultValue of 2.9, text that does not parse gives 2; with 1e12 it gives the
        // largest int.
        return Truncate<int>(defaultValue);
    }
    case Type::Long:
    {
        if (auto n = engine::ParseInt64(TextOf(data)))
            return *n;
        return Truncate<long long>(defaultValue);
    }
    case Type::Float:
    {
        if (auto n = engine::ParseFloat(TextOf(data)))
            return *n;
        return static_cast<float>(defaultValue);
    }
    case Type::Double:
    {
        if (auto n = engine::ParseDouble(TextOf(data)))
            return *n;
        return defaultValue;
    }
    case Type::Bool:
        return ToBool(data);
    case Type::NotBool:
        // The fallback is inverted as well: text that does not parse gives true here when
        // defaultValue is 0.
        return !ToBool(data);
    }
    return data;
}

bool DataConverter::ToBool(const engine::Value& data) const
{
    switch (data.GetKind())
    {
    case engine::Value::Kind::Bool:
        return *data.Get<bool>();
    case engine::Value::Kind::Int:
        return *data.Get<int64_t>() != 0;
    case engine::Value::Kind::Double:
        return *data.Get<double>() != 0;
    case engine::Value::Kind::String:
    {
        // "0" is false and "5" is true; text that is no integer takes defaultValue, where a
        // nonzero number means true.
        if (auto n = engine::ParseInt(*data.Get<std::string>()))
            return *n != 0;
        return defaultValue != 0;
    }
    case engine::Value::Kind::Null:
        return false;
    case engine::Value::Kind::ObjectRef:
        // A destroyed object counts as none.
        return engine::Object::IsAlive(data.Get<engine::Value::ObjectRef>()->id);
    default:
        return true;
    }
}
