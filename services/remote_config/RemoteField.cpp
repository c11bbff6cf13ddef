/*
 * Turns registry tags into typed field markers, and remote texts into engine values. FromTag
 * checks a tag's arguments and builds the matching subclass; the caller then hands each text to
 * that marker's TryParse. A parser accepts a whole text or refuses it, and assigns out just before
 * returning true, so a refused text leaves the caller's value untouched. The enum and JSON kinds
 * look their type name up in TypeRegistry both when the marker is built and at every parse, so
 * types must be registered before tags are read.
 */
#include "services/remote_config/RemoteField.h"

#include "engine/content/Content.h"
#include "engine/content/EnumInfo.h"
#include "engine/content/TypeRegistry.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Quenda::Core::RemoteConfigs::Attributes
{
namespace
{
// Returns a view into the caller's storage, so it must not outlive the text. Blank text comes back
// empty.
std::string_view Trim(std::string_view text)
{
    // The cast matters: isspace is undefined for a negative char, which bytes of non-ASCII text
    // can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// ASCII digits only, so the answer doesn't depend on the locale.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

// Get yields a pointer that is null when the value holds another type, so a key that isn't a
// string gives null here as a missing one does. The kinds without a type name ignore further
// arguments.
std::unique_ptr<RemoteField> RemoteField::FromTag(std::string_view tagName,
                                                  const std::vector<engine::Value>& args)
{
    if (args.empty() || !args[0].Get<std::string>())
        return nullptr;
    const std::string key = *args[0].Get<std::string>();
    if (tagName == "RemoteBoolField")
        return std::make_unique<RemoteBoolField>(key);
    if (tagName == "RemoteIntField")
        return std::make_unique<RemoteIntField>(key);
    if (tagName == "RemoteFloatField")
        return std::make_unique<RemoteFloatField>(key);
    if (tagName == "RemoteStringField")
        return std::make_unique<RemoteStringField>(key);
    if (tagName == "RemoteIntListField")
        return std::make_unique<RemoteIntListField>(key);
    // The size test must precede args[1]. A failed condition falls through to the final null
    // return.
    if (tagName == "RemoteEnumField" && args.size() > 1 && args[1].Get<std::string>() &&
        engine::TypeRegistry::FindEnum(*args[1].Get<std::string>()))
        return std::make_unique<RemoteEnumField>(key, *args[1].Get<std::string>());
    if (tagName == "RemoteJSONField" && args.size() > 1 && args[1].Get<std::string>() &&
        engine::TypeRegistry::FindType(*args[1].Get<std::string>()))
        return std::make_unique<RemoteJSONField>(key, *args[1].Get<std::string>());
    return nullptr;
}

// Judges the name alone: "RemoteEnumField" with just a key is a marker tag here, yet FromTag
// returns null for it. A new kind must be added to both.
bool RemoteField::IsMarkerTag(std::string_view tagName)
{
    for (std::string_view kind :
         {"RemoteBoolField", "RemoteIntField", "RemoteFloatField", "RemoteStringField", "RemoteEnumField",
          "RemoteIntListField", "RemoteJSONField"})
        if (tagName == kind)
            return true;
    return false;
}

bool RemoteBoolField::TryParse(std::string_view text, engine::Value& out) const
{
    const std::string_view word = Trim(text);
    if (EqualsNoCase(word, "true"))
        out = engine::Value(true);
    else if (EqualsNoCase(word, "false"))
        out = engine::Value(false);
    else
        return false;
    return true;
}

bool RemoteIntField::TryParse(std::string_view text, engine::Value& out) const
{
    std::string_view digits = Trim(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
    {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Blank text and a lone sign end here.
    if (digits.empty())
        return false;
    // The 64-bit total is checked after each digit, so it can't overflow however long the text is.
    // The loop lets 2147483648 through because it is valid with a minus sign; the check after the
    // loop refuses it without one.
    int64_t value = 0;
    for (char c : digits)
    {
        if (!IsDigit(c))
            return false;
        value = value * 10 + (c - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return false;
    out = engine::Value(static_cast<int>(value));
    return true;
}

// Copies the number into plain without grouping commas, checking its form on the way, then
// converts that copy: "+1,234.5e2" becomes "+1234.5e2" and yields 123450.
bool RemoteFloatField::TryParse(std::string_view text, engine::Value& out) const
{
    // Built by hand rather than with strtof: that one follows the process locale's decimal point.
    const std::string_view trimmed = Trim(text);
    std::string plain;
    size_t i = 0;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-'))
        plain += trimmed[i++];
    bool digits = false;
    // A comma counts only after a digit, so ",5" stops at once and fails for want of digits. Group
    // sizes aren't checked.
    while (i < trimmed.size() && (IsDigit(trimmed[i]) || (trimmed[i] == ',' && digits)))
    {
        if (trimmed[i] != ',')
            plain += trimmed[i];
        digits = digits || IsDigit(trimmed[i]);
        ++i;
    }
    if (i < trimmed.size() && trimmed[i] == '.')
    {
        plain += trimmed[i++];
        while (i < trimmed.size() && IsDigit(trimmed[i]))
        {
            plain += trimmed[i++];
            digits = true;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." and "-" don't.
    if (!digits)
        return false;
    if (i < trimmed.size() && (trimmed[i] == 'e' || trimmed[i] == 'E'))
    {
        plain += 'e';
        ++i;
        if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-'))
            plain += trimmed[i++];
        const size_t start = i;
        while (i < trimmed.size() && IsDigit(trimmed[i]))
            plain += trimmed[i++];
        // An exponent mark needs digits after it, so "1e" and "1e+" fail.
        if (i == start)
            return false;
    }
    // Leftover characters refuse the text, as in "1.5x" or "1.5,0".
    if (i != trimmed.size())
        return false;
    // from_chars takes a leading minus but not a leading plus, so the plus is skipped. plain can't
    // be empty here, since a digit was seen.
    const char* begin = plain.data() + (plain[0] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, error] = std::from_chars(begin, plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range)
        return false;
    if (error != std::errc() || end != plain.data() + plain.size())
        return false;
    // A value can fit a double and still be too big for a float: 1e39 turns infinite here and is
    // refused.
    const float single = static_cast<float>(value);
    if (!std::isfinite(single))
        return false;
    out = engine::Value(single);
    return true;
}

// The text isn't trimmed, so white space outside the quotes stays and shields them from removal.
// Emptiness is tested before the quotes go, so a text of two quotes passes and gives an empty
// string.
bool RemoteStringField::TryParse(std::string_view text, engine::Value& out) const
{
    if (text.empty())
        return false;
    while (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    out = engine::Value(std::string(text));
    return true;
}

bool RemoteEnumField::TryParse(std::string_view text, engine::Value& out) const
{
    const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(EnumType);
    if (!info)
        return false;
    const std::optional<int64_t> value = info->ValueOf(text);
    if (!value)
        return false;
    out = engine::Value(static_cast<long long>(*value));
    return true;
}

// One item that isn't an integer, or is outside 32 bits, refuses the whole list. Items gather in a
// local list, so out never receives part of one.
bool RemoteIntListField::TryParse(std::string_view text, engine::Value& out) const
{
    engine::Value parsed;
    if (Trim(text).empty() || !engine::Content::ParseValue(text, parsed) ||
        !parsed.Get<engine::Value::List>())
        return false;
    engine::Value::List numbers;
    for (const engine::Value& item : *parsed.Get<engine::Value::List>())
    {
        const int64_t* number = item.Get<int64_t>();
        if (!number || *number > std::numeric_limits<int32_t>::max() ||
            *number < std::numeric_limits<int32_t>::min())
            return false;
        numbers.push_back(engine::Value(static_cast<int>(*number)));
    }
    out = engine::Value(std::move(numbers));
    return true;
}

// ObjectType is only checked for being registered; the parsed value isn't compared with its fields
// here.
bool RemoteJSONField::TryParse(std::string_view text, engine::Value& out) const
{
    engine::Value parsed;
    if (Trim(text).empty() || !engine::TypeRegistry::FindType(ObjectType) ||
        !engine::Content::ParseValue(text, parsed) || parsed.IsNull())
        return false;
    out = std::move(parsed);
    return true;
}

} // namespace Quenda::Core::RemoteConfigs::Attributes
