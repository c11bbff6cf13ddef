/*
 * Reads the marks on registered properties back into small structs, with one template serving all
 * three kinds because each has a TagName and a name.
 */
#include "economy/declaring/ParameterMarks.h"

#include "engine/content/MemberInfo.h"

namespace Velmar
{
namespace
{
template <typename Mark> std::optional<Mark> Read(const engine::MemberInfo& member)
{
    const engine::MemberAttribute* tag = member.FindAttribute(Mark::TagName);
    if (!tag)
        return std::nullopt;
    // A tag without a text as its first argument still yields a mark, with its name left empty, so
    // callers can tell it from an untagged member.
    Mark mark;
    if (const engine::Value* arg = tag->Arg(0))
        if (const std::string* text = arg->Get<std::string>())
            mark.name = *text;
    return mark;
}
} // namespace

std::optional<AutoBindAttribute> AutoBindAttribute::Of(const engine::MemberInfo& member)
{
    return Read<AutoBindAttribute>(member);
}

std::optional<InjectParameterAttribute> InjectParameterAttribute::Of(const engine::MemberInfo& member)
{
    return Read<InjectParameterAttribute>(member);
}

std::optional<PropertyIdentifierAttribute> PropertyIdentifierAttribute::Of(const engine::MemberInfo& member)
{
    return Read<PropertyIdentifierAttribute>(member);
}

} // namespace Velmar
