#pragma once

#include "engine/content/MemberInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine
{

class Object;

/// A registered type: a name, an optional registered base whose members come along, a factory, and
/// its own members in declaration order. Object types (components, assets, scene objects) and plain
/// records (structs held by value in fields) are both described. Lives for the whole process.
class TypeInfo
{
  public:
    using ObjectFactory = std::function<std::unique_ptr<Object>()>;
    using RecordFactory = std::function<std::shared_ptr<void>()>;

    TypeInfo(std::string name, std::type_index cppType, std::optional<std::type_index> baseType)
        : m_name(std::move(name)), m_cppType(cppType), m_baseType(baseType)
    {
    }

    /// The registered name ("ModelView").
    const std::string& Name() const { return m_name; }
    /// The C++ type.
    std::type_index CppType() const { return m_cppType; }
    /// The registered base type, or null (also when the base was named but never registered).
    const TypeInfo* Base() const;
    /// True for types derived from engine::Object.
    bool IsObjectType() const { return static_cast<bool>(m_fromObject); }
    /// True when this is `other` or derives from it through registered bases.
    bool IsA(const TypeInfo& other) const;
    /// True when instances can be created by name.
    bool CanCreate() const { return static_cast<bool>(m_createObject) || static_cast<bool>(m_createRecord); }

    /// Members registered by this type itself, in declaration order.
    const std::vector<std::unique_ptr<MemberInfo>>& OwnMembers() const { return m_members; }
    /// All members, the base's first (base-most type first), each type's in declaration order.
    std::vector<const MemberInfo*> Members() const;
    /// All fields (instance and static), base fields first, in declaration order.
    std::vector<const MemberInfo*> Fields() const;

    /// The field of this name, this type's own first, then the base's; null when none.
    const MemberInfo* FindField(std::string_view name) const;
    /// The property of this name, searched as FindField.
    const MemberInfo* FindProperty(std::string_view name) const;
    /// The first method of this name; with arity 0 or 1 only methods taking that many arguments.
    const MemberInfo* FindMethod(std::string_view name, int arity = -1) const;
    /// Number of methods of this name (this type and its bases); more than one means overloads.
    size_t MethodCount(std::string_view name) const;
    /// Lookup in the order by-name access uses: a field, then a property, then a method; first match.
    const MemberInfo* FindMember(std::string_view name) const;

    /// A new default instance of an object type; null for records and types without factory.
    std::unique_ptr<Object> CreateObject() const { return m_createObject ? m_createObject() : nullptr; }
    /// A new default instance of a record type (points at the C++ type); null otherwise.
    std::shared_ptr<void> CreateRecord() const { return m_createRecord ? m_createRecord() : nullptr; }

    /// Pointer to the instance of `declaring` (this type or a registered base) inside `self`, which
    /// points at an instance of this type; null when `declaring` is not this type or a base.
    void* Upcast(void* self, const TypeInfo& declaring) const;
    /// Pointer to `object` as this type (the object must be an instance of it); null for records.
    void* FromObject(Object* object) const { return m_fromObject ? m_fromObject(object) : nullptr; }
    /// True when `object` is an instance of this C++ type (or derived from it).
    bool IsInstance(const Object& object) const { return m_isInstance && m_isInstance(object); }

    // Registration side (TypeRegistry).
    void SetObjectHooks(ObjectFactory create, std::function<void*(Object*)> fromObject,
                        std::function<bool(const Object&)> isInstance);
    void SetRecordFactory(RecordFactory create) { m_createRecord = std::move(create); }
    void SetUpcast(std::function<void*(void*)> toBase) { m_toBase = std::move(toBase); }
    MemberInfo& AddMember(std::unique_ptr<MemberInfo> member);
    /// Number of registered bases above this type (0 for a root type).
    int Depth() const;

  private:
    const MemberInfo* FindOwn(std::string_view name, MemberKind kind, int arity) const;

    std::string m_name;
    std::type_index m_cppType;
    std::optional<std::type_index> m_baseType;
    std::vector<std::unique_ptr<MemberInfo>> m_members;
    ObjectFactory m_createObject;
    RecordFactory m_createRecord;
    std::function<void*(Object*)> m_fromObject;
    std::function<bool(const Object&)> m_isInstance;
    std::function<void*(void*)> m_toBase;
};

} // namespace engine
