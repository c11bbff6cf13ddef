/*
 * Converts between enum numbers and their names by scanning m_entries in order, so the first entry
 * wins where values or names repeat. Flag enums also combine: Format joins names with ", " and
 * Parse splits on "," or "|".
 */
#include "engine/content/EnumInfo.h"

#include "engine/core/Text.h"

namespace engine
{
namespace
{
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
} // namespace

std::optional<std::string> EnumInfo::NameOf(int64_t value) const
{
    for (const auto& [name, v] : m_entries)
        if (v == value)
            return name;
    return std::nullopt;
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const
{
    for (const auto& [n, v] : m_entries)
        if (n == name)
            return v;
    return std::nullopt;
}

std::string EnumInfo::Format(int64_t value) const
{
    if (auto name = NameOf(value))
        return *name;
    if (!m_flags || value == 0)
        return engine::ToText(static_cast<long long>(value));
    std::string out;
    int64_t covered = 0;
    // With A=1, B=2, AB=3, C=4 in that order, 7 gives "A, B, C": AB is skipped because its bits
    // are already covered. Any bit left unnamed turns the whole result into the plain number.
    for (const auto& [name, v] : m_entries)
    {
        if (v != 0 && (value & v) == v && (covered & v) != v)
        {
            out += (out.empty() ? "" : ", ") + name;
            covered |= v;
        }
    }
    if (covered != value)
        return engine::ToText(static_cast<long long>(value));
    return out;
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text) const
{
    if (auto v = ValueOf(Trim(text)))
        return v;
    if (!m_flags)
        return std::nullopt;
    int64_t result = 0;
    size_t start = 0;
    // The <= lets a trailing separator yield one last empty piece, so "A," is refused unless an
    // entry has an empty name.
    while (start <= text.size())
    {
        size_t end = text.find_first_of(",|", start);
        if (end == std::string_view::npos)
            end = text.size();
        auto v = ValueOf(Trim(text.substr(start, end - start)));
        if (!v)
            return std::nullopt;
        result |= *v;
        start = end + 1;
    }
    return result;
}

} // namespace engine
