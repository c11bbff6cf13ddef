/*
 * Lists the members of registered types as names or readable text, and reads, writes or calls
 * members by name. The filtered name lists all run through NamesOf, which handles kind, scope and
 * visibility, while each caller adds a predicate, usually built on Fits, for the type match. The
 * text listings and tag searches loop over the members themselves. Access by name is handed to the
 * type registry. Nothing is cached here, so every call walks the type's lists again.
 */
#include "core/reflection/ReflectionUtils.h"

#include "engine/content/MemberInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <functional>
#include <map>

namespace
{
using engine::MemberInfo;
using engine::MemberKind;
using engine::TypeInfo;
using engine::ValueType;

// Whether NamesOf keeps static members (All) or drops them (Instance).
enum class Scope
{
    All,
    Instance
};

// Collects names in the order of Members(). The predicate runs last, so it sees only members of
// the requested kind, scope and visibility and may rely on that.
std::vector<std::string> NamesOf(const TypeInfo& type, MemberKind kind, Scope scope, bool includeNonPublic,
                                 const std::function<bool(const MemberInfo&)>& accept)
{
    std::vector<std::string> names;
    for (const MemberInfo* m : type.Members())
    {
        if (m->Kind() != kind || (scope == Scope::Instance && m->IsStatic()))
            continue;
        if (!includeNonPublic && !m->IsPublic())
            continue;
        if (accept(*m))
            names.push_back(m->Name());
    }
    return names;
}

std::string Bool(bool b)
{
    return engine::ToText(b);
}
} // namespace

// The match is exact unless covariance is set, and it works one way: with Derived registered under
// Base, a Derived member fits a wanted Base, but a Base member does not fit a wanted Derived.
bool ReflectionUtils::Fits(const ValueType& member, const ValueType& wanted, bool covariance)
{
    // Any is accepted before covariance is looked at, so it matches even in exact mode.
    if (wanted.kind == engine::ValueKind::Any || member == wanted)
        return true;
    if (!covariance || member.kind != wanted.kind)
        return false;
    const TypeInfo* have = member.Type();
    const TypeInfo* want = wanted.Type();
    // Two types of the same kind may still lack a registry entry; without both entries no ancestry
    // can be compared, so the answer is no.
    return have && want && have->IsA(*want);
}

std::vector<std::string> ReflectionUtils::GetStaticStringFieldValues(const TypeInfo& type)
{
    std::vector<std::string> values;
    std::map<std::string, int> seen;
    for (const MemberInfo* m : type.Fields())
    {
        engine::Value v;
        // The order of these tests matters: Get is given no object, which only a static field can
        // do without, so IsStatic has to be checked first. A field whose read fails is left out of
        // the result.
        if (!m->IsStatic() || !m->IsPublic() || m->Type().kind != engine::ValueKind::String ||
            !m->Get(nullptr, v))
            continue;
        const std::string* text = v.Get<std::string>();
        values.push_back(text ? *text : std::string());
        // Counts the string just stored, so the second pass can tell which values repeat.
        ++seen[values.back()];
    }
    std::string duplicates;
    // Walks the values rather than the map, so repeats appear in field order and once per
    // occurrence: "a", "b", "a" logs "a a". The returned list keeps its duplicates; the error is
    // only a report.
    for (const std::string& value : values)
        if (seen[value] > 1)
        {
            if (!duplicates.empty())
                duplicates += " ";
            duplicates += value;
        }
    if (!duplicates.empty())
        engine::Console::LogError(engine::Format("Duplicate Keys {0}", duplicates));
    return values;
}

std::vector<std::string> ReflectionUtils::GetFields(const TypeInfo& type, const ValueType& fieldType,
                                                    bool includeNonPublic, bool covariance)
{
    return NamesOf(type, MemberKind::Field, Scope::All, includeNonPublic,
                   [&](const MemberInfo& m) { return Fits(m.Type(), fieldType, covariance); });
}

std::vector<std::string> ReflectionUtils::GetInstanceFields(const TypeInfo& type, const ValueType& fieldType,
                                                            bool includeNonPublic, bool covariance)
{
    return NamesOf(type, MemberKind::Field, Scope::Instance, includeNonPublic,
                   [&](const MemberInfo& m) { return Fits(m.Type(), fieldType, covariance); });
}

std::vector<std::string> ReflectionUtils::GetProperties(const TypeInfo& type, const ValueType& propertyType,
                                                        bool includeNonPublic, bool covariance, bool canWrite)
{
    // canWrite narrows the list when true; when false, read-only and writable properties are both
    // listed.
    return NamesOf(type, MemberKind::Property, Scope::All, includeNonPublic,
                   [&](const MemberInfo& m)
                   { return Fits(m.Type(), propertyType, covariance) && (!canWrite || m.CanWrite()); });
}

std::vector<std::string> ReflectionUtils::GetInstanceProperties(const TypeInfo& type,
                                                                const ValueType& propertyType,
                                                                bool includeNonPublic, bool covariance,
                                                                bool canWrite)
{
    return NamesOf(type, MemberKind::Property, Scope::Instance, includeNonPublic,
                   [&](const MemberInfo& m)
                   { return Fits(m.Type(), propertyType, covariance) && (!canWrite || m.CanWrite()); });
}

std::vector<std::string> ReflectionUtils::GetInstanceMembers(const TypeInfo& type,
                                                             const ValueType& memberType,
                                                             bool includeNonPublic, bool covariance,
                                                             bool canWrite)
{
    // canWrite has no counterpart for fields, so it filters only the properties that follow. A
    // caller asking for writable members still gets every field that fits.
    std::vector<std::string> names = GetInstanceFields(type, memberType, includeNonPublic, covariance);
    for (std::string& name : GetInstanceProperties(type, memberType, includeNonPublic, covariance, canWrite))
        names.push_back(std::move(name));
    return names;
}

std::vector<std::string>
ReflectionUtils::GetInstanceMethods(const TypeInfo& type, const ValueType& returnType, bool includeNonPublic)
{
    return NamesOf(type, MemberKind::Method, Scope::Instance, includeNonPublic,
                   [&](const MemberInfo& m)
                   {
                       // Void is excluded explicitly because a wanted type of Any would otherwise
                       // let it through Fits. Covariance is fixed on, so a method returning a
                       // derived type is listed for its base.
                       return m.ParameterCount() == 0 && m.Type().kind != engine::ValueKind::Void &&
                              Fits(m.Type(), returnType, true);
                   });
}

std::vector<std::string> ReflectionUtils::GetInstanceMethodsWithParameter(const TypeInfo& type,
                                                                          const ValueType& parameterType,
                                                                          bool includeNonPublic)
{
    return NamesOf(type, MemberKind::Method, Scope::Instance, includeNonPublic,
                   [&](const MemberInfo& m)
                   { return m.ParameterCount() == 1 && Fits(*m.ParameterType(), parameterType, true); });
}

std::vector<std::string> ReflectionUtils::GetNoParameterInstanceMethods(const TypeInfo& type,
                                                                        bool includeNonPublic)
{
    // The result type is not checked, so void methods are listed here, unlike in
    // GetInstanceMethods.
    return NamesOf(type, MemberKind::Method, Scope::Instance, includeNonPublic,
                   [](const MemberInfo& m) { return m.ParameterCount() == 0; });
}

std::vector<std::string> ReflectionUtils::Methods(const TypeInfo& type)
{
    std::vector<std::string> out;
    // No scope or visibility filter applies: static and non-public methods are listed as well.
    for (const MemberInfo* m : type.Members())
        if (m->Kind() == MemberKind::Method)
            out.push_back(GetMethodSignature(*m));
    return out;
}

std::vector<std::string> ReflectionUtils::Properties(const TypeInfo& type)
{
    std::vector<std::string> out;
    for (const MemberInfo* m : type.Members())
        if (m->Kind() == MemberKind::Property)
            out.push_back(
                engine::Format("{0} ({1}, setter={2})", m->Name(), m->Type().Name(), Bool(m->CanWrite())));
    return out;
}

std::vector<std::string> ReflectionUtils::Fields(const TypeInfo& type)
{
    std::vector<std::string> out;
    for (const MemberInfo* m : type.Fields())
        out.push_back(engine::Format("{0} ({1}, static={2}, public={3})", m->Name(), m->Type().Name(),
                                     Bool(m->IsStatic()), Bool(m->IsPublic())));
    return out;
}

std::optional<engine::Value> ReflectionUtils::GetFieldValue(const engine::Object& obj, std::string_view field)
{
    engine::Value out;
    // An empty optional means the read failed, which keeps that case apart from a Value that is
    // itself null.
    if (!engine::TypeRegistry::TryGetMember(obj, field, out))
        return std::nullopt;
    return out;
}

bool ReflectionUtils::SetFieldValue(engine::Object& obj, std::string_view field, const engine::Value& value)
{
    return engine::TypeRegistry::TrySetMember(obj, field, value);
}

bool ReflectionUtils::CallMethod(engine::Object& obj, std::string_view method, const engine::Value& data)
{
    // A null Value becomes no argument at all, so an explicit null cannot be passed to a method
    // this way.
    return engine::TypeRegistry::Invoke(obj, method, data.IsNull() ? nullptr : &data);
}

std::string ReflectionUtils::GetMethodSignature(const MemberInfo& method)
{
    // The pointer decides whether there is parameter text. With types named int and float, a
    // method Add gives "int Add(float value)", or "int Add()" when it takes nothing.
    const std::string parameters =
        method.ParameterType() ? engine::Format("{0} {1}", method.ParameterType()->Name(), "value") : "";
    return engine::Format("{0} {1}({2})", method.Type().Name(), method.Name(), parameters);
}

std::vector<ReflectionUtils::AttributedProperty> ReflectionUtils::GetInstanceAttributedFields(
    const TypeInfo& type, const std::function<bool(const engine::MemberAttribute&)>& isWanted)
{
    std::vector<AttributedProperty> out;
    for (const MemberInfo* m : type.Members())
    {
        if (m->Kind() != MemberKind::Field || m->IsStatic())
            continue;
        for (const engine::MemberAttribute& a : m->Attributes())
            if (isWanted(a))
            {
                // Stores the tag's address, not a copy, so the pair must not outlive the
                // registered member. Stopping at the first accepted tag gives each field at most
                // one entry, even when several of its tags would match.
                out.emplace_back(m, &a);
                break;
            }
    }
    return out;
}

std::vector<ReflectionUtils::AttributedProperty>
ReflectionUtils::GetInstanceAttributedProperties(const TypeInfo& type, std::string_view tag)
{
    std::vector<AttributedProperty> out;
    for (const MemberInfo* m : type.Members())
        if (m->Kind() == MemberKind::Property && !m->IsStatic())
            if (const engine::MemberAttribute* a = m->FindAttribute(tag))
                out.emplace_back(m, a);
    return out;
}
