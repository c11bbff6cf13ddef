/*
 * Holds the registered types and enums, and reads, writes and calls members by name. Add and
 * AddEnum fill one shared state that the Find methods search by name or C++ type. Member access
 * takes dotted paths: the head is looked up on the type, and the tail continues inside a record
 * value or on the object a reference points to, so helpers and public methods call each other
 * until the path is used up. Record access shares these helpers but starts from a raw pointer
 * instead of an Object.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/core/Console.h"

#include <map>
#include <string>
#include <unordered_map>

namespace engine
{
namespace
{
struct RegistryState
{
    // Owns the types; the maps hold plain pointers, which stay valid because growing the vector
    // doesn't move the TypeInfo objects.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byCpp;
    // Unregistered subclasses resolved to their nearest registered ancestor; cleared on registration.
    std::unordered_map<std::type_index, const TypeInfo*> nearest;
    std::vector<std::unique_ptr<EnumInfo>> enums;
    std::map<std::string, EnumInfo*, std::less<>> enumsByName;
    std::unordered_map<std::type_index, EnumInfo*> enumsByCpp;
};

RegistryState& S()
{
    static RegistryState state;
    return state;
}

// Cuts at the first dot only: "a.b.c" gives "a" and "b.c". An empty tail tells the callers that
// this is the last step. Both parts are views into the path, so its text must outlive them.
std::pair<std::string_view, std::string_view> SplitHead(std::string_view path)
{
    const size_t dot = path.find('.');
    if (dot == std::string_view::npos)
        return {path, {}};
    return {path.substr(0, dot), path.substr(dot + 1)};
}

// Static members take no instance, hence null; for others the object is converted to the pointer
// of the type that declares the member.
void* SelfOf(const MemberInfo& m, const Object& object)
{
    return m.IsStatic() ? nullptr : m.DeclaringType().FromObject(const_cast<Object*>(&object));
}

// Reads one member: fields and properties by their getter, a method by calling it without arguments.
bool ReadMember(const MemberInfo& m, void* self, Value& out)
{
    if (m.Kind() != MemberKind::Method)
        return m.Get(self, out);
    ConvertNotes ignored;
    return m.Call(self, nullptr, out, ignored) == AccessResult::Ok;
}

// The general lookup may hit an overload that takes arguments, so a method is searched again in
// its form without any; null if there is none.
const MemberInfo* FindReadable(const TypeInfo& type, std::string_view name)
{
    const MemberInfo* m = type.FindMember(name);
    if (m && m->Kind() == MemberKind::Method)
        m = type.FindMethod(name, 0);
    return m;
}

// Follows the rest of a path from a value already read. A reference passes the whole rest on to
// its object, while a record uses up one name; other values have no members, so the read fails.
// The output is written only on success.
bool ContinueRead(const Value& value, std::string_view rest, Value& out)
{
    if (const auto* ref = value.Get<Value::ObjectRef>())
    {
        // Gives null once the referenced object is gone, which ends the read as a failure.
        const Object* next = Object::FindById(ref->id);
        return next && TypeRegistry::TryGetMember(*next, rest, out);
    }
    if (value.Get<Value::Record>())
    {
        auto [head, tail] = SplitHead(rest);
        const Value* entry = value.Find(head);
        if (!entry)
            return false;
        if (tail.empty())
        {
            out = *entry;
            return true;
        }
        return ContinueRead(*entry, tail, out);
    }
    return false;
}

// Writes inside a record value; an entry that references an object is written on that object.
AccessResult SetInRecord(Value& record, std::string_view path, const Value& value, ConvertNotes& notes,
                         bool& needsWriteBack)
{
    auto [head, tail] = SplitHead(path);
    Value* entry = record.Find(head);
    if (!entry)
        return AccessResult::NotFound;
    if (tail.empty())
    {
        *entry = value;
        // The record is a copy read from a member, so the caller has to store it again. Writing
        // through a reference leaves the flag unset, because then the record itself didn't change.
        needsWriteBack = true;
        return AccessResult::Ok;
    }
    if (const auto* ref = entry->Get<Value::ObjectRef>())
    {
        Object* next = Object::FindById(ref->id);
        return next ? TypeRegistry::SetMember(*next, tail, value, notes) : AccessResult::NotFound;
    }
    if (entry->Get<Value::Record>())
        return SetInRecord(*entry, tail, value, notes, needsWriteBack);
    return AccessResult::NotFound;
}

// Serves objects and plain records: SetMember passes the object and a null typeSelf,
// SetRecordMember the reverse. That choice decides how the pointer for the member is found.
AccessResult SetOn(const TypeInfo& type, void* typeSelf, const Object* object, std::string_view path,
                   const Value& value, ConvertNotes& notes)
{
    auto [head, tail] = SplitHead(path);
    const MemberInfo* m = type.FindMember(head);
    if (!m)
        return AccessResult::NotFound;
    void* self = m->IsStatic() ? nullptr
                 : object      ? SelfOf(*m, *object)
                               : type.Upcast(typeSelf, m->DeclaringType());
    if (tail.empty())
    {
        if (m->Kind() != MemberKind::Method)
            return m->Set(self, value, notes);
        // Writing a method name calls its one-argument form with the value.
        const MemberInfo* call = type.FindMethod(head, 1);
        // FindMember may have returned another overload, so the form with one argument is looked
        // up separately and may be missing.
        if (!call)
            return AccessResult::NotFound;
        Value ignored;
        return call->Call(self, &value, ignored, notes);
    }
    Value current;
    // Unlike a read, a write can't pass through a method's result.
    if (m->Kind() == MemberKind::Method || !m->Get(self, current))
        return AccessResult::NotFound;
    if (const auto* ref = current.Get<Value::ObjectRef>())
    {
        Object* next = Object::FindById(ref->id);
        return next ? TypeRegistry::SetMember(*next, tail, value, notes) : AccessResult::NotFound;
    }
    if (!current.Get<Value::Record>())
        return AccessResult::NotFound;
    bool writeBack = false;
    // For the path "offset.x", where offset is a record, current holds a copy of offset; x is
    // changed in that copy, and the Set below stores the whole record back.
    AccessResult r = SetInRecord(current, tail, value, notes, writeBack);
    if (r != AccessResult::Ok || !writeBack)
        return r;
    return m->Set(self, current, notes);
}
} // namespace

// The flag in the result is true only for a new entry. A type added twice gives its first entry,
// and a name already taken gives the entry of the type that holds it, so callers must check the
// flag before adding members.
TypeRegistry::Added TypeRegistry::Add(std::string_view name, std::type_index type,
                                      std::optional<std::type_index> base)
{
    RegistryState& s = S();
    if (auto it = s.byCpp.find(type); it != s.byCpp.end())
    {
        if (it->second->Name() != name)
            Console::LogError("Type '" + std::string(name) + "' is already registered as '" +
                              it->second->Name() + "'; keeping the first name");
        return {it->second, false};
    }
    if (auto it = s.byName.find(name); it != s.byName.end())
    {
        Console::LogError("Two different types are registered under the name '" + std::string(name) +
                          "'; keeping the first");
        return {it->second, false};
    }
    s.types.push_back(std::make_unique<TypeInfo>(std::string(name), type, base));
    TypeInfo* info = s.types.back().get();
    s.byName.emplace(std::string(name), info);
    s.byCpp.emplace(type, info);
    // The new type may be a closer ancestor of a subclass resolved earlier, so those answers must
    // be worked out again.
    s.nearest.clear();
    return {info, true};
}

// Works like Add, except that registering the same enum under a second name gives the first entry
// without a log message.
TypeRegistry::AddedEnum TypeRegistry::AddEnum(std::string_view name, std::type_index type, bool flags)
{
    RegistryState& s = S();
    if (auto it = s.enumsByCpp.find(type); it != s.enumsByCpp.end())
        return {it->second, false};
    if (auto it = s.enumsByName.find(name); it != s.enumsByName.end())
    {
        Console::LogError("Two different enums are registered under the name '" + std::string(name) +
                          "'; keeping the first");
        return {it->second, false};
    }
    s.enums.push_back(std::make_unique<EnumInfo>(std::string(name), type, flags));
    EnumInfo* info = s.enums.back().get();
    s.enumsByName.emplace(std::string(name), info);
    s.enumsByCpp.emplace(type, info);
    return {info, true};
}

const TypeInfo* TypeRegistry::FindType(std::string_view name)
{
    auto it = S().byName.find(name);
    return it == S().byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindType(std::type_index type)
{
    auto it = S().byCpp.find(type);
    return it == S().byCpp.end() ? nullptr : it->second;
}

// Tries the exact type, then a remembered answer, and only then scans all types for the closest
// registered ancestor. Null means that no registered type fits.
const TypeInfo* TypeRegistry::TypeOf(const Object& object)
{
    const std::type_index dynamic = typeid(object);
    if (const TypeInfo* exact = FindType(dynamic))
        return exact;
    RegistryState& s = S();
    if (auto it = s.nearest.find(dynamic); it != s.nearest.end())
        return it->second;
    const TypeInfo* best = nullptr;
    // Starts below the depth of a root type, so that even a root can be chosen. With matching
    // ancestors at depths 0, 1 and 2 the last one wins; at equal depth the one registered first
    // stays.
    int bestDepth = -1;
    for (const auto& t : s.types)
        if (t->IsObjectType() && t->IsInstance(object) && t->Depth() > bestDepth)
            best = t.get(), bestDepth = t->Depth();
    // A null result is stored too, which spares the scan for objects without any registered
    // ancestor.
    s.nearest.emplace(dynamic, best);
    return best;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name)
{
    auto it = S().enumsByName.find(name);
    return it == S().enumsByName.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type)
{
    auto it = S().enumsByCpp.find(type);
    return it == S().enumsByCpp.end() ? nullptr : it->second;
}

// Lists the types in the order they were registered.
std::vector<const TypeInfo*> TypeRegistry::AllTypes()
{
    std::vector<const TypeInfo*> out;
    for (const auto& t : S().types)
        out.push_back(t.get());
    return out;
}

std::unique_ptr<Object> TypeRegistry::Create(std::string_view typeName)
{
    const TypeInfo* t = FindType(typeName);
    return t ? t->CreateObject() : nullptr;
}

// The first step reads from the object itself and ContinueRead takes the rest. A method can be a
// step of the path, in which case it is called without arguments and its result is read.
bool TypeRegistry::TryGetMember(const Object& object, std::string_view path, Value& out)
{
    const TypeInfo* type = TypeOf(object);
    if (!type)
        return false;
    auto [head, tail] = SplitHead(path);
    const MemberInfo* m = FindReadable(*type, head);
    Value value;
    if (!m || !ReadMember(*m, SelfOf(*m, object), value))
        return false;
    if (tail.empty())
    {
        out = std::move(value);
        return true;
    }
    return ContinueRead(value, tail, out);
}

// Conversion notes are dropped here; callers that want to report them use SetMember.
bool TypeRegistry::TrySetMember(Object& object, std::string_view path, const Value& value)
{
    ConvertNotes notes;
    return SetMember(object, path, value, notes) == AccessResult::Ok;
}

// NotFound also stands for an object whose type has no registered ancestor.
AccessResult TypeRegistry::SetMember(Object& object, std::string_view path, const Value& value,
                                     ConvertNotes& notes)
{
    const TypeInfo* type = TypeOf(object);
    if (!type)
        return AccessResult::NotFound;
    return SetOn(*type, nullptr, &object, path, value, notes);
}

// Drops both the method's result and the notes, and tells only whether the call went through.
bool TypeRegistry::Invoke(Object& object, std::string_view method, const Value* arg)
{
    ConvertNotes notes;
    return Call(object, method, arg, nullptr, notes) == AccessResult::Ok;
}

AccessResult TypeRegistry::Call(Object& object, std::string_view method, const Value* arg, Value* result,
                                ConvertNotes& notes)
{
    const TypeInfo* type = TypeOf(object);
    if (!type)
        return AccessResult::NotFound;
    // The parameter count is part of the lookup, so overloads with none and with one argument are
    // told apart by whether arg is null.
    const MemberInfo* m = type->FindMethod(method, arg ? 1 : 0);
    if (!m && arg)
    {
        // A content call may carry an argument the method does not take; the method still runs.
        m = type->FindMethod(method, 0);
        // Cleared to match the method found, which takes no argument.
        arg = nullptr;
    }
    if (!m)
        return AccessResult::NotFound;
    Value r;
    AccessResult res = m->Call(SelfOf(*m, object), arg, r, notes);
    // Assigned whatever the outcome, so after a failed call the caller's earlier value is gone.
    if (result)
        *result = std::move(r);
    return res;
}

bool TypeRegistry::TryGetStatic(const TypeInfo& type, std::string_view name, Value& out)
{
    const MemberInfo* m = type.FindField(name);
    // An instance field of this name doesn't block the lookup; a static property with the same
    // name can still be found.
    if (!m || !m->IsStatic())
        m = type.FindProperty(name);
    return m && m->IsStatic() && m->Get(nullptr, out);
}

bool TypeRegistry::TrySetStatic(const TypeInfo& type, std::string_view name, const Value& value)
{
    const MemberInfo* m = type.FindField(name);
    // Follows the same order as TryGetStatic, so a name that both can access means the same
    // member.
    if (!m || !m->IsStatic())
        m = type.FindProperty(name);
    ConvertNotes notes;
    return m && m->IsStatic() && m->Set(nullptr, value, notes) == AccessResult::Ok;
}

bool TypeRegistry::TryGetRecordMember(const TypeInfo& type, const void* self, std::string_view name,
                                      Value& out)
{
    auto [head, tail] = SplitHead(name);
    const MemberInfo* m = FindReadable(type, head);
    if (!m)
        return false;
    // The raw pointer is taken to be of the given type and is converted step by step to the base
    // that declares the member; static members get null.
    void* own = m->IsStatic() ? nullptr : type.Upcast(const_cast<void*>(self), m->DeclaringType());
    Value value;
    if (!ReadMember(*m, own, value))
        return false;
    if (tail.empty())
    {
        out = std::move(value);
        return true;
    }
    return ContinueRead(value, tail, out);
}

// Changes the record behind the pointer directly, so it must stay valid for the whole call.
AccessResult TypeRegistry::SetRecordMember(const TypeInfo& type, void* self, std::string_view name,
                                           const Value& value, ConvertNotes& notes)
{
    return SetOn(type, self, nullptr, name, value, notes);
}

} // namespace engine
