#pragma once

#include "engine/object/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace TamselExtra
{

/// Reads and writes one kind of identifier text on objects of type `T`. `TKind` only keeps the kinds
/// apart (`GUIDImplementation`, `NameIDImplementation`); `IdentifierImplementation<TKind>` is the base.
template <typename TKind, typename T = void> class IdentifierImplementation;

template <typename TKind> class IdentifierImplementation<TKind, void>
{
  public:
    virtual ~IdentifierImplementation() = default;

    /// The identifier of `o`, or nothing when `o` is not of the implementer type.
    virtual std::optional<std::string> Get(engine::Object* o) const = 0;
    /// Writes the identifier of `o`; nothing when `o` is not of the implementer type.
    virtual void Set(engine::Object* o, const std::string& s) const = 0;
    /// The type whose identifiers this reads and writes.
    virtual std::type_index GetImplementerType() const = 0;
};

template <typename TKind, typename T>
class IdentifierImplementation : public IdentifierImplementation<TKind, void>
{
    static_assert(std::is_base_of_v<engine::Object, T>, "identifiers are kept on engine objects");

  public:
    using Getter = std::function<std::string(T&)>;
    using Setter = std::function<void(T&, const std::string&)>;

    IdentifierImplementation(Getter getterIn, Setter setterIn)
        : getter(std::move(getterIn)), setter(std::move(setterIn))
    {
    }

    std::optional<std::string> Get(engine::Object* o) const override
    {
        T* t = dynamic_cast<T*>(o);
        if (t == nullptr || !getter)
            return std::nullopt;
        return getter(*t);
    }

    void Set(engine::Object* o, const std::string& s) const override
    {
        T* t = dynamic_cast<T*>(o);
        if (t != nullptr && setter)
            setter(*t, s);
    }

    std::type_index GetImplementerType() const override { return typeid(T); }

    Getter getter;
    Setter setter;
};

} // namespace TamselExtra
