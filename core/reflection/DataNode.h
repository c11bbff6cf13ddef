#pragma once

#include <string>
#include <string_view>

namespace engine
{
class MemberInfo;
class TypeInfo;
} // namespace engine

/// One step of a dotted member path: a field or, when the type has no field of that name, a property.
class DataNode
{
  public:
    /// What kind of member the step reads.
    enum class Kind
    {
        FIELD = 0,
        PROPERTY = 1
    };

    /// Resolves `name` on `type`; throws std::invalid_argument ("Cannot find field or property named
    /// "x" of type T") when neither exists.
    DataNode(const engine::TypeInfo& type, std::string_view name);

    /// The kind of member found.
    Kind type = Kind::FIELD;
    /// The member found (lives as long as the registry).
    const engine::MemberInfo* member = nullptr;

    /// The registered type of the member's value (records and object references), or null.
    const engine::TypeInfo* ValueType() const;
    /// "[DataNode: kind = FIELD, type = float]".
    std::string ToString() const;
};
