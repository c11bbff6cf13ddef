/*
 * Reads the tag's two optional arguments by position; one that is missing or of another kind keeps
 * the default, so a bare tag means children scope and overwriting.
 */
#include "core/reflection/AutoAssignAttribute.h"

#include "engine/content/MemberInfo.h"

std::optional<AutoAssignAttribute> AutoAssignAttribute::Of(const engine::MemberInfo& member)
{
    const engine::MemberAttribute* tag = member.FindAttribute(TagName);
    if (!tag)
        return std::nullopt;
    AutoAssignAttribute attribute;
    if (const engine::Value* arg = tag->Arg(0))
        if (auto n = arg->AsInteger())
            attribute.scope = static_cast<Scope>(*n);
    if (const engine::Value* arg = tag->Arg(1))
        if (const bool* b = arg->Get<bool>())
            attribute.ignoreNonNull = *b;
    return attribute;
}
