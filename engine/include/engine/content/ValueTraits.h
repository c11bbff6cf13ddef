/*
 * Turns C++ member types into Value and back, with the conversion chosen at compile time by the
 * ValueTraits specialisation that matches the type. Numbers, lists and object pointers are
 * converted inline here, while records, enums, events and reference lookup pass through functions
 * in detail that take a std::type_index or a base class instead of a template parameter. The
 * inline writes convert and check first and assign the target last, so a failed conversion leaves
 * it as it was. Lists call the traits of their element type, so nesting works to any depth, and
 * the same ConvertNotes travels down to collect the reasons for a failure.
 */
#pragma once

#include "engine/content/ConvertNotes.h"
#include "engine/content/Value.h"
#include "engine/content/ValueType.h"
#include "engine/object/CastCache.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine
{

// Declarations are enough here because these types appear only as references or template
// arguments; the templates that use them need the full definition only where they are
// instantiated.
class AnimationCurve;
class TemplateRef;
class SceneEventBase;
template <typename... Args> class SceneEvent;

/// How a C++ type converts to and from a Value: Describe() gives its ValueType, ToValue reads,
/// FromValue writes and returns false (leaving `out` unchanged) when the value does not fit. The primary
/// template serves registered record types (plain structs registered with TypeRegistry).
template <typename T, typename Enable = void> struct ValueTraits;

namespace detail
{
/// Registered name of a C++ type, else its compiler name (messages).
std::string CppTypeName(std::type_index type);
// The void pointer carries no type of its own, so self must point at an instance of exactly the
// type named by the first argument; callers pass typeid(T) together with the address of a T.
Value RecordToValue(std::type_index type, const void* self);
bool RecordFromValue(std::type_index type, void* self, const Value& value, ConvertNotes& notes);
// Enum values travel as int64_t, whatever the underlying type, so one pair of functions serves all
// enums.
Value EnumToValue(std::type_index type, int64_t value);
bool EnumFromValue(std::type_index type, const Value& value, int64_t& out, ConvertNotes& notes);
/// Null, an ObjectRef or an AssetRef (loaded through Resources) to an object; false for other kinds
/// and for a missing asset (noted).
bool ResolveReference(const Value& value, Object*& out, ConvertNotes& notes);
Value EventToValue(const SceneEventBase& event);
bool EventFromValue(const Value& value, SceneEventBase& event, ConvertNotes& notes);
/// Notes "'<name>' is a <actual>, not a <wanted>".
void NoteWrongTarget(const Object& target, std::type_index wanted, ConvertNotes& notes);

/// The object as a T: itself, the first T component of a scene object, or a component's scene object.
template <typename T> T* CastReference(Object* object)
{
    if (!object)
        return nullptr;
    // The direct match is tried first, so a component that already is a T is returned itself, not
    // the first T on its scene object.
    if (T* t = CachedCast<T*>(object))
        return t;
    // Decided at compile time, so GetComponent is not instantiated for targets such as assets.
    // Only a scene object is searched: a component of another type does not lead to its siblings.
    if constexpr (std::is_base_of_v<Component, T>)
    {
        if (auto* o = CachedCast<SceneObject*>(object))
            return o->GetComponent<T>();
    }
    if constexpr (std::is_same_v<T, SceneObject>)
    {
        if (auto* c = CachedCast<Component*>(object))
            return c->GetSceneObject();
    }
    return nullptr;
}

template <typename T> bool ReferenceFromValue(const Value& value, T*& out, ConvertNotes& notes)
{
    Object* target = nullptr;
    if (!ResolveReference(value, target, notes))
        return false;
    T* cast = CastReference<T>(target);
    // A null target is a valid result that clears the reference and returns true. Only an object
    // that exists but yields no T is an error, and out is then left alone.
    if (target && !cast)
    {
        NoteWrongTarget(*target, typeid(T), notes);
        return false;
    }
    out = cast;
    return true;
}
} // namespace detail

template <typename T, typename Enable> struct ValueTraits
{
    // Stops unsupported non-class types at compile time. Whether a class is registered is not
    // checked here, as that is known only at run time.
    static_assert(std::is_class_v<T>, "a member type needs a ValueTraits specialisation");
    static ValueType Describe() { return {ValueKind::Record, typeid(T), nullptr}; }
    static Value ToValue(const T& v) { return detail::RecordToValue(typeid(T), &v); }
    static bool FromValue(const Value& v, T& out, ConvertNotes& notes)
    {
        return detail::RecordFromValue(typeid(T), &out, v, notes);
    }
};

template <> struct ValueTraits<bool>
{
    static ValueType Describe() { return {ValueKind::Bool, typeid(bool), nullptr}; }
    static Value ToValue(bool v) { return Value(v); }
    static bool FromValue(const Value& v, bool& out, ConvertNotes& notes);
};

template <typename I>
struct ValueTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>>
{
    static ValueType Describe()
    {
        // The kind reflects size only: int8_t and uint32_t both report Int32. The exact range
        // follows from the C++ type and is enforced in FromValue.
        return {sizeof(I) <= 4 ? ValueKind::Int32 : ValueKind::Int64, typeid(I), nullptr};
    }
    // The cast selects one Value constructor; an unsigned int, for example, would otherwise be
    // ambiguous between several.
    static Value ToValue(I v) { return Value(static_cast<long long>(v)); }
    static bool FromValue(const Value& v, I& out, ConvertNotes&)
    {
        // A Double without fraction is accepted too, so 3.0 writes 3 while 2.5 fails.
        auto n = v.AsInteger();
        if (!n)
            return false;
        if constexpr (std::is_signed_v<I>)
        {
            // Compared at 64 bits before narrowing: 200 for an int8_t exceeds 127 and is refused
            // instead of wrapping to -56.
            if (*n < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                *n > static_cast<int64_t>(std::numeric_limits<I>::max()))
                return false;
        }
        else
        {
            // The sign is tested first, because -1 cast to uint64_t becomes the largest value and
            // would pass as a uint64_t. The upper bound is compared unsigned since the maximum of
            // uint64_t does not fit in int64_t.
            if (*n < 0 || static_cast<uint64_t>(*n) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                return false;
        }
        out = static_cast<I>(*n);
        return true;
    }
};

template <typename F> struct ValueTraits<F, std::enable_if_t<std::is_floating_point_v<F>>>
{
    static ValueType Describe()
    {
        return {std::is_same_v<F, float> ? ValueKind::Float : ValueKind::Double, typeid(F), nullptr};
    }
    static Value ToValue(F v) { return Value(static_cast<double>(v)); }
    static bool FromValue(const Value& v, F& out, ConvertNotes&)
    {
        auto n = v.AsNumber();
        if (!n)
            return false;
        out = static_cast<F>(*n);
        return true;
    }
};

template <typename E> struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static ValueType Describe() { return {ValueKind::Enum, typeid(E), nullptr}; }
    /// The numeric value (Int); EnumInfo gives the names.
    static Value ToValue(E v) { return detail::EnumToValue(typeid(E), static_cast<int64_t>(v)); }
    /// A member name ("Paint", flags "A, B") or a number.
    static bool FromValue(const Value& v, E& out, ConvertNotes& notes)
    {
        int64_t n = 0;
        if (!detail::EnumFromValue(typeid(E), v, n, notes))
            return false;
        out = static_cast<E>(n);
        return true;
    }
};

template <> struct ValueTraits<std::string>
{
    static ValueType Describe() { return {ValueKind::String, typeid(std::string), nullptr}; }
    static Value ToValue(const std::string& v) { return Value(v); }
    static bool FromValue(const Value& v, std::string& out, ConvertNotes& notes);
};

/// Method arguments only: the view points into the Value, valid while the Value lives.
template <> struct ValueTraits<std::string_view>
{
    // Reports std::string, so a view parameter has the same ValueType as a string member.
    static ValueType Describe() { return {ValueKind::String, typeid(std::string), nullptr}; }
    static Value ToValue(std::string_view v) { return Value(v); }
    static bool FromValue(const Value& v, std::string_view& out, ConvertNotes& notes);
};

// Only declares the three functions, which lets AnimationCurve and TemplateRef stay incomplete
// here. Without a specialisation these classes would fall to the primary template and be treated
// as registered records.
#define ENGINE_CONTENT_VALUE_TRAITS(Type)                                                                    \
    template <> struct ValueTraits<Type>                                                                     \
    {                                                                                                        \
        static ValueType Describe();                                                                         \
        static Value ToValue(const Type& v);                                                                 \
        static bool FromValue(const Value& v, Type& out, ConvertNotes& notes);                               \
    };
ENGINE_CONTENT_VALUE_TRAITS(Vector2)
ENGINE_CONTENT_VALUE_TRAITS(Vector3)
ENGINE_CONTENT_VALUE_TRAITS(Vector4)
ENGINE_CONTENT_VALUE_TRAITS(Quaternion)
ENGINE_CONTENT_VALUE_TRAITS(Color)
ENGINE_CONTENT_VALUE_TRAITS(Value)
ENGINE_CONTENT_VALUE_TRAITS(AnimationCurve)
ENGINE_CONTENT_VALUE_TRAITS(TemplateRef)
#undef ENGINE_CONTENT_VALUE_TRAITS

template <typename T> struct ValueTraits<Ref<T>>
{
    // The C++ type is the target T, not the Ref, so a Ref and a raw pointer to the same class
    // describe themselves identically.
    static ValueType Describe() { return {ValueKind::ObjectRef, typeid(T), nullptr}; }
    static Value ToValue(const Ref<T>& v)
    {
        // An empty reference becomes the null value, not an ObjectRef with id 0.
        T* t = v.Get();
        return t ? Value::Reference(static_cast<const Object*>(t)->InstanceId()) : Value();
    }
    static bool FromValue(const Value& v, Ref<T>& out, ConvertNotes& notes)
    {
        T* target = nullptr;
        if (!detail::ReferenceFromValue<T>(v, target, notes))
            return false;
        out = Ref<T>(target);
        return true;
    }
};

/// Raw pointers to objects: for assets and other targets that outlive the holder.
template <typename T> struct ValueTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>>
{
    static ValueType Describe() { return {ValueKind::ObjectRef, typeid(T), nullptr}; }
    static Value ToValue(T* v)
    {
        // IsAlive is asked before the pointer is dereferenced; a target it rejects reads as null.
        return engine::IsAlive(v) ? Value::Reference(static_cast<const Object*>(v)->InstanceId()) : Value();
    }
    static bool FromValue(const Value& v, T*& out, ConvertNotes& notes)
    {
        return detail::ReferenceFromValue<T>(v, out, notes);
    }
};

template <typename E> struct ValueTraits<std::vector<E>>
{
    static ValueType Describe()
    {
        // The element type is held by pointer because a ValueType cannot contain itself; a vector
        // of int vectors becomes List of List of Int32.
        return {ValueKind::List, typeid(std::vector<E>),
                std::make_shared<const ValueType>(ValueTraits<E>::Describe())};
    }
    static Value ToValue(const std::vector<E>& v)
    {
        Value::List list;
        list.reserve(v.size());
        for (const auto& e : v)
            list.push_back(ValueTraits<E>::ToValue(e));
        return Value(std::move(list));
    }
    /// All elements must convert; otherwise nothing changes.
    static bool FromValue(const Value& v, std::vector<E>& out, ConvertNotes& notes)
    {
        // A single value is not wrapped into a list, and null fails too. An empty list succeeds
        // and empties out.
        const Value::List* list = v.Get<Value::List>();
        if (!list)
            return false;
        std::vector<E> items;
        items.reserve(list->size());
        for (size_t i = 0; i < list->size(); ++i)
        {
            // Each element starts value-initialised, not from the old element at this index, so E
            // must be default-constructible.
            E item{};
            notes.Push("[" + std::to_string(i) + "]");
            const bool ok = ValueTraits<E>::FromValue((*list)[i], item, notes);
            // Warned while the index is still pushed. Writing [1, 2, "x"] to a vector of int fails
            // at "[2]" with "expected int, got x".
            if (!ok)
                notes.Warn("expected " + ValueTraits<E>::Describe().Name() + ", got " + (*list)[i].ToText());
            // Popped before the early return, so the path stays balanced on failure as well.
            notes.Pop();
            if (!ok)
                return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

template <typename... Args> struct ValueTraits<SceneEvent<Args...>>
{
    static ValueType Describe() { return {ValueKind::Event, typeid(SceneEvent<Args...>), nullptr}; }
    /// The calls set in content (list of {target, method, arg} records); code listeners are not values.
    static Value ToValue(const SceneEvent<Args...>& v) { return detail::EventToValue(v); }
    static bool FromValue(const Value& v, SceneEvent<Args...>& out, ConvertNotes& notes)
    {
        // Binds the event to its SceneEventBase, so the shared function works without knowing the
        // argument types.
        return detail::EventFromValue(v, out, notes);
    }
};

} // namespace engine
