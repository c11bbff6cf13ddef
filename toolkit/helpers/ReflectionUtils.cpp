/*
 * Collects the registered fields or properties of a type together with those it inherits. Both
 * public calls differ only in the member kind they hand to Walk, which climbs the base chain, then
 * reads it back from the top and filters each member through Keeps. The results are pointers to
 * members that the type infos own.
 */
#include "toolkit/helpers/ReflectionUtils.h"

#include "engine/content/Asset.h"
#include "engine/content/MemberInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

#include <algorithm>
#include <typeindex>

namespace TamselExtra
{
namespace
{
bool IsEngineBase(const engine::TypeInfo& t)
{
    // Compared by exact C++ type, so a class derived from Component is not itself taken for an
    // engine base.
    static const std::type_index bases[] = {typeid(engine::Object), typeid(engine::Component),
                                            typeid(engine::Asset), typeid(engine::SceneObject),
                                            typeid(engine::Transform)};
    return std::find(std::begin(bases), std::end(bases), t.CppType()) != std::end(bases);
}

bool Keeps(const engine::MemberInfo& m, unsigned flags)
{
    // A member must pass both tests, so flags need one bit of each pair: Public alone, without
    // Instance or Static, keeps nothing.
    const bool scope = m.IsStatic() ? (flags & ReflectionUtils::Static) : (flags & ReflectionUtils::Instance);
    const bool access =
        m.IsPublic() ? (flags & ReflectionUtils::Public) : (flags & ReflectionUtils::NonPublic);
    return scope && access;
}

std::vector<const engine::MemberInfo*> Walk(const engine::TypeInfo& type, unsigned flags,
                                            engine::MemberKind kind)
{
    std::vector<const engine::TypeInfo*> chain;
    for (const engine::TypeInfo* t = &type; t && !IsEngineBase(*t); t = t->Base())
        chain.push_back(t);
    std::vector<const engine::MemberInfo*> out;
    // The chain was gathered from the derived type upward, so reading it backwards puts base
    // members first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& m : (*it)->OwnMembers())
            if (m->Kind() == kind && Keeps(*m, flags))
                out.push_back(m.get());
    return out;
}
} // namespace

std::vector<const engine::MemberInfo*> ReflectionUtils::GetAllFields(const engine::TypeInfo& type,
                                                                     unsigned flags)
{
    return Walk(type, flags, engine::MemberKind::Field);
}

std::vector<const engine::MemberInfo*> ReflectionUtils::GetAllProperties(const engine::TypeInfo& type,
                                                                         unsigned flags)
{
    return Walk(type, flags, engine::MemberKind::Property);
}

} // namespace TamselExtra
