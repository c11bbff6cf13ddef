#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine
{

/// A registered enumeration: its name, its members (names and values, in declaration order) and
/// whether it is a set of bit flags.
class EnumInfo
{
  public:
    EnumInfo(std::string name, std::type_index cppType, bool flags)
        : m_name(std::move(name)), m_cppType(cppType), m_flags(flags)
    {
    }

    /// The registered name ("GameStep").
    const std::string& Name() const { return m_name; }
    /// The C++ enum type.
    std::type_index CppType() const { return m_cppType; }
    /// True for a flag set (values combine with bitwise or).
    bool IsFlags() const { return m_flags; }
    /// The members in declaration order.
    const std::vector<std::pair<std::string, int64_t>>& Entries() const { return m_entries; }

    /// The name of the first member with this value, or nothing.
    std::optional<std::string> NameOf(int64_t value) const;
    /// The value of a member by its exact name (letter case included), or nothing.
    std::optional<int64_t> ValueOf(std::string_view name) const;
    /// Name of a value; for flags the member names joined by ", " ("None" style zero member when
    /// there is one); the decimal number when no name fits.
    std::string Format(int64_t value) const;
    /// A member name; for flags also names joined by "," or "|"; nothing when a name is unknown.
    std::optional<int64_t> Parse(std::string_view text) const;

    /// Registration side: appends a member.
    void Add(std::string name, int64_t value) { m_entries.emplace_back(std::move(name), value); }

  private:
    std::string m_name;
    std::type_index m_cppType;
    bool m_flags = false;
    std::vector<std::pair<std::string, int64_t>> m_entries;
};

} // namespace engine
