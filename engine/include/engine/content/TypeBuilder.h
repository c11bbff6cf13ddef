#pragma once

#include "engine/content/MemberInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/ValueTraits.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine
{

/// Tags added to the member just registered: `t.Field("m_speed", &T::m_speed).Header("Motion").Range(0, 10);`
class MemberTags
{
  public:
    explicit MemberTags(MemberInfo& member) : m_member(&member) {}

    /// Any tag with arguments ("RemoteFloatField", {"ads_inter_timeout_after_rv"}).
    MemberTags& Tag(std::string_view name, std::initializer_list<Value> args = {})
    {
        m_member->AddAttribute({std::string(name), std::vector<Value>(args)});
        return *this;
    }
    /// A section title shown above the member in an editor.
    MemberTags& Header(std::string_view text) { return Tag("Header", {Value(text)}); }
    /// A hint text for the member.
    MemberTags& Tooltip(std::string_view text) { return Tag("Tooltip", {Value(text)}); }
    /// The range the value is meant to stay in (informative; values are not clamped).
    MemberTags& Range(double min, double max) { return Tag("Range", {Value(min), Value(max)}); }
    /// The member is not part of the type's public surface (reflection queries can leave it out).
    MemberTags& NonPublic()
    {
        m_member->SetPublic(false);
        return *this;
    }

  private:
    MemberInfo* m_member;
};

/// Registers the members of one type, one line each, in declaration order (see RegisterFields in the
/// house style). Members of a registered base are registered by the base itself and come along.
template <typename T> class TypeBuilder
{
  public:
    explicit TypeBuilder(TypeInfo& info) : m_info(&info) {}

    /// The type being described.
    TypeInfo& Info() { return *m_info; }

    /// An instance field read and written in place (`&T::m_levels`; a field of a base class also works).
    template <typename M, typename C> MemberTags Field(std::string_view name, M C::*field)
    {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or one of its bases");
        auto& m = Add(name, MemberKind::Field, ValueTraits<M>::Describe());
        m.SetAccessors([field](const void* self) { return ValueTraits<M>::ToValue(Self<C>(self)->*field); },
                       [field](void* self, const Value& v, ConvertNotes& notes)
                       {
                           M tmp = Self<C>(self)->*field; // lists and records merge into the current value
                           if (!ValueTraits<M>::FromValue(v, tmp, notes))
                               return false;
                           Self<C>(self)->*field = std::move(tmp);
                           return true;
                       });
        return MemberTags(m);
    }

    /// A static field of the type (`&DataBinder::FlagAll`).
    template <typename M> MemberTags StaticField(std::string_view name, M* variable)
    {
        auto& m = Add(name, MemberKind::Field, ValueTraits<std::remove_const_t<M>>::Describe());
        m.SetStatic(true);
        MemberInfo::Setter set;
        if constexpr (!std::is_const_v<M>)
            set = [variable](void*, const Value& v, ConvertNotes& notes)
            {
                M tmp = *variable;
                if (!ValueTraits<M>::FromValue(v, tmp, notes))
                    return false;
                *variable = std::move(tmp);
                return true;
            };
        m.SetAccessors([variable](const void*)
                       { return ValueTraits<std::remove_const_t<M>>::ToValue(*variable); },
                       std::move(set));
        return MemberTags(m);
    }

    /// A read-only property (`&AdsConfig::InterTimeoutAfterRV`).
    template <typename R, typename C> MemberTags Property(std::string_view name, R (C::*getter)() const)
    {
        using V = std::decay_t<R>;
        auto& m = Add(name, MemberKind::Property, ValueTraits<V>::Describe());
        m.SetAccessors([getter](const void* self)
                       { return ValueTraits<V>::ToValue((Self<C>(self)->*getter)()); },
                       nullptr);
        return MemberTags(m);
    }

    /// A property with getter and setter (`&Component::Enabled, &Component::SetEnabled`).
    template <typename R, typename C, typename S, typename C2, typename A>
    MemberTags Property(std::string_view name, R (C::*getter)() const, S (C2::*setter)(A))
    {
        using V = std::decay_t<R>;
        using Arg = std::decay_t<A>;
        auto& m = Add(name, MemberKind::Property, ValueTraits<V>::Describe());
        m.SetAccessors([getter](const void* self)
                       { return ValueTraits<V>::ToValue((Self<C>(self)->*getter)()); },
                       [setter](void* self, const Value& v, ConvertNotes& notes)
                       {
                           Arg tmp{};
                           if (!ValueTraits<Arg>::FromValue(v, tmp, notes))
                               return false;
                           (Self<C2>(self)->*setter)(tmp);
                           return true;
                       });
        return MemberTags(m);
    }

    /// A static property from free functions (getter, and optionally a setter).
    template <typename R, typename A = R>
    MemberTags StaticProperty(std::string_view name, R (*getter)(), void (*setter)(A) = nullptr)
    {
        using V = std::decay_t<R>;
        using Arg = std::decay_t<A>;
        auto& m = Add(name, MemberKind::Property, ValueTraits<V>::Describe());
        m.SetStatic(true);
        MemberInfo::Setter set;
        if (setter)
            set = [setter](void*, const Value& v, ConvertNotes& notes)
            {
                Arg tmp{};
                if (!ValueTraits<Arg>::FromValue(v, tmp, notes))
                    return false;
                setter(tmp);
                return true;
            };
        m.SetAccessors([getter](const void*) { return ValueTraits<V>::ToValue(getter()); }, std::move(set));
        return MemberTags(m);
    }

    /// A method without arguments, callable by name (scene events, messages, bindings).
    template <typename R, typename C> MemberTags Method(std::string_view name, R (C::*method)())
    {
        return AddMethod0<R, C>(name, [method](C* self) -> decltype(auto) { return (self->*method)(); });
    }
    template <typename R, typename C> MemberTags Method(std::string_view name, R (C::*method)() const)
    {
        return AddMethod0<R, C>(name, [method](C* self) -> decltype(auto) { return (self->*method)(); });
    }
    /// A method with one argument (`&ModelView::SetPartern`).
    template <typename R, typename C, typename A> MemberTags Method(std::string_view name, R (C::*method)(A))
    {
        return AddMethod1<R, C, A>(name,
                                   [method](C* self, A a) -> decltype(auto) { return (self->*method)(a); });
    }
    template <typename R, typename C, typename A>
    MemberTags Method(std::string_view name, R (C::*method)(A) const)
    {
        return AddMethod1<R, C, A>(name,
                                   [method](C* self, A a) -> decltype(auto) { return (self->*method)(a); });
    }

  private:
    template <typename C> static C* Self(void* self) { return static_cast<C*>(static_cast<T*>(self)); }
    template <typename C> static const C* Self(const void* self)
    {
        return static_cast<const C*>(static_cast<const T*>(self));
    }

    MemberInfo& Add(std::string_view name, MemberKind kind, ValueType type)
    {
        return m_info->AddMember(
            std::make_unique<MemberInfo>(*m_info, std::string(name), kind, std::move(type)));
    }

    template <typename R> static ValueType ReturnType()
    {
        if constexpr (std::is_void_v<R>)
            return {ValueKind::Void, typeid(void), nullptr};
        else
            return ValueTraits<std::decay_t<R>>::Describe();
    }

    template <typename R, typename Fn> static void Store(Fn&& fn, Value& result)
    {
        if constexpr (std::is_void_v<R>)
        {
            fn();
            result = Value();
        }
        else
        {
            result = ValueTraits<std::decay_t<R>>::ToValue(fn());
        }
    }

    template <typename R, typename C, typename Fn> MemberTags AddMethod0(std::string_view name, Fn call)
    {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or one of its bases");
        auto& m = Add(name, MemberKind::Method, ReturnType<R>());
        m.SetCaller(
            [call](void* self, const Value*, Value& result, ConvertNotes&)
            {
                Store<R>([&]() -> decltype(auto) { return call(Self<C>(self)); }, result);
                return true;
            },
            std::nullopt);
        return MemberTags(m);
    }

    template <typename R, typename C, typename A, typename Fn>
    MemberTags AddMethod1(std::string_view name, Fn call)
    {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or one of its bases");
        using Arg = std::decay_t<A>;
        auto& m = Add(name, MemberKind::Method, ReturnType<R>());
        m.SetCaller(
            [call](void* self, const Value* arg, Value& result, ConvertNotes& notes)
            {
                Arg tmp{};
                if (!arg || !ValueTraits<Arg>::FromValue(*arg, tmp, notes))
                    return false;
                Store<R>([&]() -> decltype(auto) { return call(Self<C>(self), tmp); }, result);
                return true;
            },
            ValueTraits<Arg>::Describe());
        return MemberTags(m);
    }

    TypeInfo* m_info;
};

} // namespace engine
