/*
 * Converts stored values to numbers and text for the typed accessors, and lists a storage in
 * readable form. The header's TryTo templates draw on AsNumber, AsInteger and ValueText, where an
 * empty optional means that no conversion exists; To then calls ReportConversion and returns the
 * default itself. TypeName and ValueText supply both the listing and the error line, so a value
 * reads the same in each. No function here changes the storage.
 */
#include "core/storage/CommonDataStorageExtension.h"

#include "core/storage/AbstractPersistentData.h"
#include "engine/core/Console.h"

namespace
{

// Visitor behind ValueText. std::visit needs a call for every alternative of StorageValue, so a
// new alternative has to be handled here and in the name table of TypeName.
struct Describe
{
    std::string operator()(std::monostate) const { return std::string(); }
    std::string operator()(bool v) const { return engine::ToText(v); }
    std::string operator()(int32_t v) const { return engine::ToText(v); }
    std::string operator()(int64_t v) const { return engine::ToText(static_cast<long long>(v)); }
    std::string operator()(float v) const { return engine::ToText(v); }
    std::string operator()(double v) const { return engine::ToText(v); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const engine::Color& c) const
    {
        return engine::Format("RGBA({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a);
    }
    std::string operator()(const engine::Vector2& v) const { return engine::Format("({0}, {1})", v.x, v.y); }
    std::string operator()(const engine::Vector3& v) const
    {
        return engine::Format("({0}, {1}, {2})", v.x, v.y, v.z);
    }
    std::string operator()(const std::shared_ptr<AbstractPersistentData>& r) const
    {
        return r ? r->ToString() : std::string();
    }
};

} // namespace

std::string CommonDataStorageExtension::TypeName(const StorageValue& value)
{
    // Indexed by value.index(), so the order must follow the alternatives of StorageValue. The
    // empty first name is for null; records are answered by the branch below, before the table is
    // read.
    static const char* const names[] = {"",       "Boolean", "Int32",   "Int64",   "Single", "Double",
                                        "String", "Color",   "Vector2", "Vector3", ""};
    if (const auto* record = std::get_if<std::shared_ptr<AbstractPersistentData>>(&value))
    {
        if (!*record)
            return std::string();
        // The runtime's short type name: the part after the last '.' or '+'.
        const std::string name = (*record)->ClassName();
        // "Game.Data+Item" is cut at the '+' and gives "Item"; a name with neither separator is
        // returned whole.
        const size_t cut = name.find_last_of(".+");
        return cut == std::string::npos ? name : name.substr(cut + 1);
    }
    return names[value.index()];
}

std::string CommonDataStorageExtension::ValueText(const StorageValue& value)
{
    return std::visit(Describe(), value);
}

std::string CommonDataStorageExtension::DetailDescription(const Storage& storage)
{
    std::string out;
    bool first = true;
    storage.Data().ForEach(
        [&](const std::string& key, const StorageValue& value)
        {
            // The separator goes before each entry except the first, so the text has no trailing
            // newline and an empty storage gives an empty string.
            if (!first)
                out += "\n";
            first = false;
            out += engine::Format("{0}  =>  ({1}) {2}", key, TypeName(value), ValueText(value));
        });
    return out;
}

void CommonDataStorageExtension::ReportConversion(const StorageValue& value, const char* wanted)
{
    engine::Console::LogError(
        engine::Format("[DataStorage] Cannot convert ({0}) {1} to {2}: the default is used", TypeName(value),
                       ValueText(value), wanted));
}

// Large int64_t values can lose digits as a double (above 2^53), which is why AsInteger reads the
// integer kinds itself. Colors, vectors, records and null give nothing.
std::optional<double> CommonDataStorageExtension::AsNumber(const StorageValue& value)
{
    if (const bool* b = std::get_if<bool>(&value))
        return *b ? 1.0 : 0.0;
    if (const auto* i = std::get_if<int32_t>(&value))
        return *i;
    if (const auto* l = std::get_if<int64_t>(&value))
        return static_cast<double>(*l);
    if (const auto* f = std::get_if<float>(&value))
        return *f;
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* text = std::get_if<std::string>(&value))
        return engine::ParseDouble(*text);
    return std::nullopt;
}

// Whole kinds and text are taken without a detour through double; only float and double reach the
// rounding branch, where 2.5 becomes 2 and 3.5 becomes 4.
std::optional<int64_t> CommonDataStorageExtension::AsInteger(const StorageValue& value, int64_t min,
                                                             int64_t max)
{
    std::optional<int64_t> whole;
    if (const auto* l = std::get_if<int64_t>(&value))
        whole = *l;
    else if (const auto* i = std::get_if<int32_t>(&value))
        whole = *i;
    else if (const bool* b = std::get_if<bool>(&value))
        whole = *b ? 1 : 0;
    else if (const auto* text = std::get_if<std::string>(&value))
        whole = engine::ParseInt64(*text);
    else if (const std::optional<double> number = AsNumber(value))
    {
        // Fractions round to the even neighbour, as the runtime's conversions do.
        const double rounded = std::nearbyint(*number);
        // Casting a double outside the int64_t range is undefined, so the limits sit just inside
        // 2^63 (about 9.223e18). NaN and the infinities fail the isfinite test.
        if (!std::isfinite(rounded) || rounded < -9.2e18 || rounded > 9.2e18)
            return std::nullopt;
        whole = static_cast<int64_t>(rounded);
    }
    // Out of range fails instead of wrapping: 3000000000 asked for as a 32-bit int gives nothing,
    // so To logs it and returns the default.
    if (!whole || *whole < min || *whole > max)
        return std::nullopt;
    return whole;
}
