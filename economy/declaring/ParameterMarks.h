#pragma once

#include <optional>
#include <string>

namespace engine
{
class MemberInfo;
}

namespace Velmar
{

/// The marks on registered properties, as member tags of the type registry:
/// `t.Property("Gold", &T::Gold, &T::SetGold).Tag(AutoBindAttribute::TagName, {Names::VideoGoldMultiplier})`.

/// On a property of a parameter set: the set stores its node of that name there when it is built.
struct AutoBindAttribute
{
    static constexpr const char* TagName = "AutoBind";
    /// The node's name (the tag's first argument).
    std::string name;
    /// The mark of a member, or nothing.
    static std::optional<AutoBindAttribute> Of(const engine::MemberInfo& member);
};

/// On a property of any registered object: BaseParameters::Inject stores the set's node of that name.
struct InjectParameterAttribute
{
    static constexpr const char* TagName = "InjectParameter";
    std::string name;
    static std::optional<InjectParameterAttribute> Of(const engine::MemberInfo& member);
};

/// On a property a PropertySelector may choose; the optional name (the tag's first argument) is its
/// identifier, the property's own name otherwise.
struct PropertyIdentifierAttribute
{
    static constexpr const char* TagName = "PropertyIdentifier";
    std::string name;
    static std::optional<PropertyIdentifierAttribute> Of(const engine::MemberInfo& member);
};

/// Markers without behaviour (inspector and documentation hints); none is applied in this game.
/// `DocAttribute` takes a name and keeps nothing; `IndentAttribute` carries `indent`; `CodeGen` carries
/// `IsParameter`, read by PropertyGenerator.
struct DocAttribute
{
    static constexpr const char* TagName = "Doc";
    explicit DocAttribute(const std::string&) {}
};
struct NoDoc
{
    static constexpr const char* TagName = "NoDoc";
};
struct IndentAttribute
{
    static constexpr const char* TagName = "Indent";
    int indent = 0;
};
struct ReadOnlyAttribute
{
    static constexpr const char* TagName = "ReadOnly";
};
struct CodeGen
{
    static constexpr const char* TagName = "CodeGen";
    bool IsParameter = false;
};

} // namespace Velmar
