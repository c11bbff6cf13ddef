#pragma once

#include <optional>
#include <string>

namespace engine
{
class MemberInfo;
}

/// Marks a field with an identifier that scene data uses to select it; registered as the member tag
/// "FieldIdentifier" with an optional name argument (`.Tag("FieldIdentifier", {"click"})`).
class FieldIdentifierAttribute
{
  public:
    /// The tag name in the type registry.
    static constexpr const char* TagName = "FieldIdentifier";

    /// The identifier given to the tag; empty when the field's own name is its identifier.
    std::string name;

    /// The attribute of a member, or nothing when it carries none.
    static std::optional<FieldIdentifierAttribute> Of(const engine::MemberInfo& member);
};
