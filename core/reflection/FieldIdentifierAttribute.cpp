/*
 * Turns a member's registry tag into an optional attribute object.
 */
#include "core/reflection/FieldIdentifierAttribute.h"

#include "engine/content/MemberInfo.h"

std::optional<FieldIdentifierAttribute> FieldIdentifierAttribute::Of(const engine::MemberInfo& member)
{
    const engine::MemberAttribute* tag = member.FindAttribute(TagName);
    if (!tag)
        return std::nullopt;
    FieldIdentifierAttribute attribute;
    // A missing or non-string argument leaves the name empty, yet the tag still counts as present.
    if (const engine::Value* arg = tag->Arg(0))
        if (const std::string* text = arg->Get<std::string>())
            attribute.name = *text;
    return attribute;
}
