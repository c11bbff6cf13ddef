/*
 * Answers questions about a registered type by walking its chain of bases: ancestry, member lists,
 * lookups and pointer conversion. Lookups start at the type itself, so its members hide those of
 * the same name and kind in a base, while Members lists the root's first. The chain is resolved
 * through the registry at each step and ends where a base is not registered.
 */
#include "engine/content/TypeInfo.h"

#include "engine/content/TypeRegistry.h"

namespace engine
{

const TypeInfo* TypeInfo::Base() const
{
    // Resolved on use so that a type may be registered before its base.
    return m_baseType ? TypeRegistry::FindType(*m_baseType) : nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const
{
    // Comparing addresses is enough because the registry keeps one TypeInfo for each type; a type
    // counts as its own kind.
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other)
            return true;
    return false;
}

// Counts registered bases only: 0 for a root, 2 for a type with two registered ancestors.
int TypeInfo::Depth() const
{
    int depth = 0;
    for (const TypeInfo* t = Base(); t; t = t->Base())
        ++depth;
    return depth;
}

std::vector<const MemberInfo*> TypeInfo::Members() const
{
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->Base())
        chain.push_back(t);
    std::vector<const MemberInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& m : (*it)->m_members)
            out.push_back(m.get());
    return out;
}

std::vector<const MemberInfo*> TypeInfo::Fields() const
{
    std::vector<const MemberInfo*> out;
    for (const MemberInfo* m : Members())
        if (m->Kind() == MemberKind::Field)
            out.push_back(m);
    return out;
}

// A negative arity accepts any parameter count; among several matches the one added first wins.
const MemberInfo* TypeInfo::FindOwn(std::string_view name, MemberKind kind, int arity) const
{
    for (const auto& m : m_members)
        if (m->Kind() == kind && m->Name() == name && (arity < 0 || m->ParameterCount() == arity))
            return m.get();
    return nullptr;
}

const MemberInfo* TypeInfo::FindField(std::string_view name) const
{
    for (const TypeInfo* t = this; t; t = t->Base())
        if (const MemberInfo* m = t->FindOwn(name, MemberKind::Field, -1))
            return m;
    return nullptr;
}

const MemberInfo* TypeInfo::FindProperty(std::string_view name) const
{
    for (const TypeInfo* t = this; t; t = t->Base())
        if (const MemberInfo* m = t->FindOwn(name, MemberKind::Property, -1))
            return m;
    return nullptr;
}

// A method with another parameter count doesn't end the search: asked for one argument, it passes
// over a derived form without arguments and can find the base's.
const MemberInfo* TypeInfo::FindMethod(std::string_view name, int arity) const
{
    for (const TypeInfo* t = this; t; t = t->Base())
        if (const MemberInfo* m = t->FindOwn(name, MemberKind::Method, arity))
            return m;
    return nullptr;
}

// Counts overloads along the whole chain, including base methods that a derived one hides.
size_t TypeInfo::MethodCount(std::string_view name) const
{
    size_t n = 0;
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& m : t->m_members)
            n += m->Kind() == MemberKind::Method && m->Name() == name ? 1 : 0;
    return n;
}

// Kind comes before depth: a field in a base wins over a property of the same name in the derived
// type.
const MemberInfo* TypeInfo::FindMember(std::string_view name) const
{
    if (const MemberInfo* m = FindField(name))
        return m;
    if (const MemberInfo* m = FindProperty(name))
        return m;
    return FindMethod(name);
}

void* TypeInfo::Upcast(void* self, const TypeInfo& declaring) const
{
    const TypeInfo* t = this;
    while (t && t != &declaring)
    {
        if (!t->m_toBase)
            return nullptr;
        // Converted one base at a time, since a base part may lie at another address than the
        // whole object. The result is null when a step has no conversion or the declaring type is
        // not in the chain.
        self = t->m_toBase(self);
        t = t->Base();
    }
    return t ? self : nullptr;
}

void TypeInfo::SetObjectHooks(ObjectFactory create, std::function<void*(Object*)> fromObject,
                              std::function<bool(const Object&)> isInstance)
{
    m_createObject = std::move(create);
    m_fromObject = std::move(fromObject);
    m_isInstance = std::move(isInstance);
}

// The reference stays valid as more members are added, because the vector moves only the owning
// pointers.
MemberInfo& TypeInfo::AddMember(std::unique_ptr<MemberInfo> member)
{
    m_members.push_back(std::move(member));
    return *m_members.back();
}

} // namespace engine
