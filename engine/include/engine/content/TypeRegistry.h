#pragma once

#include "engine/content/EnumInfo.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/Value.h"
#include "engine/object/CastCache.h"
#include "engine/object/Object.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine
{

/// The process-wide registry of content types: creation by type name, members by name, enum names.
/// Each module registers its types from one explicit list (`RegisterEngineTypes`, the game's
/// `RegisterGameTypes`) at start-up, on the main thread; registering a type again is a no-op.
///
/// By-name access takes a member name or a dotted chain ("config.m_levels.Count" style: each step reads
/// the member and continues on the object it references or the record it holds). A name is looked up as
/// a field, then a property, then a method (first match wins; a method read calls it without arguments).
class TypeRegistry
{
  public:
    /// Registers T (with an optional registered base) and runs its member list: `fields` when given,
    /// else T's own static `RegisterFields(TypeBuilder<T>&)` when it has one. Object types that can be
    /// default-constructed get a factory; records too. Returns the type (the earlier one when repeated).
    template <typename T, typename Base = void>
    static TypeInfo& Register(std::string_view name, void (*fields)(TypeBuilder<T>&) = nullptr);

    /// Registers an enum with its members in declaration order; `flags` for a bit-flag set.
    template <typename E>
    static EnumInfo& RegisterEnum(std::string_view name,
                                  std::initializer_list<std::pair<const char*, E>> members,
                                  bool flags = false);
    /// Registers an enum from a member list kept elsewhere (an array the enum's own source also reads).
    template <typename E>
    static EnumInfo& RegisterEnum(std::string_view name, std::span<const std::pair<const char*, E>> members,
                                  bool flags = false);

    /// A type by registered name, or null.
    static const TypeInfo* FindType(std::string_view name);
    /// A type by C++ type, or null.
    static const TypeInfo* FindType(std::type_index type);
    /// The registered type of T, or null.
    template <typename T> static const TypeInfo* TypeOf() { return FindType(typeid(T)); }
    /// The registered type of an object's dynamic type; for an unregistered subclass, its nearest
    /// registered ancestor; null when none.
    static const TypeInfo* TypeOf(const Object& object);
    /// An enum by registered name, or null.
    static const EnumInfo* FindEnum(std::string_view name);
    /// An enum by C++ type, or null.
    static const EnumInfo* FindEnum(std::type_index type);
    /// Every registered type, in registration order.
    static std::vector<const TypeInfo*> AllTypes();

    /// A new default instance of an object type by name; null (no log) when unknown or not creatable.
    static std::unique_ptr<Object> Create(std::string_view typeName);

    /// Reads a member or a dotted chain of an object; false when a step is not found or gives none.
    static bool TryGetMember(const Object& object, std::string_view path, Value& out);
    /// Writes a field or property (or calls a one-argument method) named by a member or dotted chain.
    static bool TrySetMember(Object& object, std::string_view path, const Value& value);
    /// TrySetMember with the reason of a failure and the conversion notes.
    static AccessResult SetMember(Object& object, std::string_view path, const Value& value,
                                  ConvertNotes& notes);
    /// Calls a method by name: with `arg` a one-argument method (a method without arguments when the
    /// type has no one-argument one), without `arg` a method without arguments. False when not found or
    /// the argument does not convert.
    static bool Invoke(Object& object, std::string_view method, const Value* arg = nullptr);
    /// Invoke with the reason of a failure and the method's result.
    static AccessResult Call(Object& object, std::string_view method, const Value* arg, Value* result,
                             ConvertNotes& notes);

    /// Reads a static member of a type (field, then property); false when none.
    static bool TryGetStatic(const TypeInfo& type, std::string_view name, Value& out);
    /// Writes a static field or property; false when none or the value does not fit.
    static bool TrySetStatic(const TypeInfo& type, std::string_view name, const Value& value);

    /// Reads a member of a record instance (`self` points at an instance of `type`).
    static bool TryGetRecordMember(const TypeInfo& type, const void* self, std::string_view name, Value& out);
    /// Writes a member of a record instance.
    static AccessResult SetRecordMember(const TypeInfo& type, void* self, std::string_view name,
                                        const Value& value, ConvertNotes& notes);

  private:
    struct Added
    {
        TypeInfo* info;
        bool isNew;
    };
    static Added Add(std::string_view name, std::type_index type, std::optional<std::type_index> base);
    struct AddedEnum
    {
        EnumInfo* info;
        bool isNew;
    };
    static AddedEnum AddEnum(std::string_view name, std::type_index type, bool flags);
};

template <typename T, typename Base>
TypeInfo& TypeRegistry::Register(std::string_view name, void (*fields)(TypeBuilder<T>&))
{
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "Base must be a base class of T");
    std::optional<std::type_index> base;
    if constexpr (!std::is_void_v<Base>)
        base = std::type_index(typeid(Base));
    Added added = Add(name, typeid(T), base);
    if (!added.isNew)
        return *added.info;
    TypeInfo& info = *added.info;
    if constexpr (std::is_base_of_v<Object, T>)
    {
        TypeInfo::ObjectFactory create;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        info.SetObjectHooks(
            std::move(create), [](Object* o) -> void* { return static_cast<T*>(o); },
            [](const Object& o)
            {
                if constexpr (std::is_same_v<T, Object>)
                    return true;
                else
                    return CachedCast<const T*>(&o) != nullptr;
            });
    }
    else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    {
        info.SetRecordFactory([] { return std::shared_ptr<void>(std::make_shared<T>()); });
    }
    if constexpr (!std::is_void_v<Base>)
        info.SetUpcast([](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); });
    TypeBuilder<T> builder(info);
    if (fields)
        fields(builder);
    else if constexpr (requires(TypeBuilder<T> & b) { T::RegisterFields(b); })
        T::RegisterFields(builder);
    return info;
}

template <typename E>
EnumInfo& TypeRegistry::RegisterEnum(std::string_view name,
                                     std::initializer_list<std::pair<const char*, E>> members, bool flags)
{
    return RegisterEnum<E>(name, std::span<const std::pair<const char*, E>>(members.begin(), members.size()),
                           flags);
}

template <typename E>
EnumInfo& TypeRegistry::RegisterEnum(std::string_view name,
                                     std::span<const std::pair<const char*, E>> members, bool flags)
{
    static_assert(std::is_enum_v<E>, "RegisterEnum takes an enum type");
    AddedEnum added = AddEnum(name, typeid(E), flags);
    EnumInfo* info = added.info;
    if (added.isNew)
        for (const auto& [memberName, value] : members)
            info->Add(memberName, static_cast<int64_t>(value));
    return *info;
}

} // namespace engine
