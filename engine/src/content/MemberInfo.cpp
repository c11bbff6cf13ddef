/*
 * Gives access to one member of an object through the stored functions m_get, m_set and m_call; an
 * empty one means the member lacks that ability.
 */
#include "engine/content/MemberInfo.h"

namespace engine
{

const MemberAttribute* MemberInfo::FindAttribute(std::string_view name) const
{
    for (const auto& a : m_attributes)
        if (a.name == name)
            return &a;
    return nullptr;
}

bool MemberInfo::Get(const void* self, Value& out) const
{
    if (!m_get)
        return false;
    out = m_get(self);
    return true;
}

AccessResult MemberInfo::Set(void* self, const Value& value, ConvertNotes& notes) const
{
    // Tested before m_set so that a method reports NotFound rather than ReadOnly.
    if (m_kind == MemberKind::Method)
        return AccessResult::NotFound;
    if (!m_set)
        return AccessResult::ReadOnly;
    return m_set(self, value, notes) ? AccessResult::Ok : AccessResult::WrongType;
}

AccessResult MemberInfo::Call(void* self, const Value* arg, Value& result, ConvertNotes& notes) const
{
    // An argument must be given exactly when the member has a parameter; either mismatch counts as
    // NotFound.
    if (!m_call || (arg != nullptr) != (m_parameter.has_value()))
        return AccessResult::NotFound;
    return m_call(self, arg, result, notes) ? AccessResult::Ok : AccessResult::WrongType;
}

} // namespace engine
