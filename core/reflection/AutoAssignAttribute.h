#pragma once

#include <optional>

namespace engine
{
class MemberInfo;
}

/// Marks a field or property to be filled by AutoAssignFields; registered as the member tag
/// "AutoAssign" with the arguments (scope, ignoreNonNull): `.Tag("AutoAssign", {0, true})`.
class AutoAssignAttribute
{
  public:
    /// Where the component is looked for.
    enum class Scope
    {
        Children = 0,
        Parent = 1,
        Global = 2
    };

    /// The tag name in the type registry.
    static constexpr const char* TagName = "AutoAssign";

    /// Where to look; Children when the tag gives no scope.
    Scope scope = Scope::Children;
    /// Leave a member that already references a live object alone.
    bool ignoreNonNull = false;

    /// The attribute of a member, or nothing when it carries none.
    static std::optional<AutoAssignAttribute> Of(const engine::MemberInfo& member);
};
