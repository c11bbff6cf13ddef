#pragma once

#include "engine/core/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace TamselExtra
{

/// True for the "absent" state of nullable kinds (null pointers, empty optionals); value types are
/// never absent.
template <typename T> bool IsAbsent(const T& value)
{
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
        return value == nullptr;
    else if constexpr (requires { value.has_value(); })
        return !value.has_value();
    else if constexpr (requires { value == nullptr; })
        return value == nullptr;
    else
        return false;
}

/// Text of a value for messages: the engine's text form where it has one, else the value's own
/// ToString(), else the type's name.
template <typename T> std::string ValueText(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return engine::ToText(static_cast<long long>(value));
    else if constexpr (requires { engine::ToText(value); })
        return engine::ToText(value);
    else if constexpr (requires {
                           value.has_value();
                           *value;
                       })
        return value.has_value() ? ValueText(*value) : std::string();
    else if constexpr (requires {
                           {
                               value.ToString()
                               } -> std::convertible_to<std::string>;
                       })
        return value.ToString();
    else
        return typeid(T).name();
}

} // namespace TamselExtra
