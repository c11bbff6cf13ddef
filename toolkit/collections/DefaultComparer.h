#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace TamselExtra
{

/// True for types whose default hash code depends only on the value: numbers, enums, texts,
/// optionals and pairs of such, and types with a `GetHashCode() const` member.
template <typename T> constexpr bool IsStableHashable()
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, const char*> ||
                  std::is_same_v<T, char*>)
        return true;
    else if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T>)
        return true;
    else if constexpr (requires(const T& v) {
                           {
                               v.GetHashCode()
                               } -> std::convertible_to<int32_t>;
                       })
        return true;
    else if constexpr (requires(const T& v) {
                           v.has_value();
                           *v;
                       })
        return IsStableHashable<std::remove_cvref_t<decltype(*std::declval<const T&>())>>();
    else if constexpr (requires(const T& v) {
                           v.first;
                           v.second;
                       })
        return IsStableHashable<std::remove_cvref_t<decltype(std::declval<const T&>().first)>>() &&
               IsStableHashable<std::remove_cvref_t<decltype(std::declval<const T&>().second)>>();
    else
        return false;
}

template <typename T>
concept StableHashable = IsStableHashable<T>();

/// The key type's default hash code and equality. Hash codes depend only on the value, never on
/// addresses or the run, so stored hashes stay valid after saving and restoring. Texts hash with
/// 32-bit FNV-1a over their bytes. A type of your own takes part through a `GetHashCode() const`
/// member and `operator==`; other types need a comparer of their own.
template <typename T> struct DefaultComparer
{
    int32_t GetHashCode(const T& value) const { return HashCode(value); }
    bool Equals(const T& a, const T& b) const { return AreEqual(a, b); }

    template <StableHashable U> static int32_t HashCode(const U& value)
    {
        if constexpr (std::is_same_v<U, bool>)
            return value ? 1 : 0;
        else if constexpr (std::is_enum_v<U>)
            return HashCode(static_cast<std::underlying_type_t<U>>(value));
        else if constexpr (std::is_integral_v<U> && sizeof(U) <= 4)
            return static_cast<int32_t>(static_cast<uint32_t>(value));
        else if constexpr (std::is_integral_v<U>)
        {
            const auto bits = static_cast<uint64_t>(value);
            return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
        }
        else if constexpr (std::is_floating_point_v<U>)
        {
            // Values that compare equal must hash alike: both zeros, every NaN.
            double d = static_cast<double>(value);
            if (d == 0.0)
                d = 0.0;
            if (std::isnan(d))
                d = std::numeric_limits<double>::quiet_NaN();
            uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
        }
        else if constexpr (std::is_convertible_v<const U&, std::string_view> && !std::is_pointer_v<U>)
            return HashText(std::string_view(value));
        else if constexpr (std::is_same_v<std::decay_t<U>, const char*> ||
                           std::is_same_v<std::decay_t<U>, char*>)
            return value ? HashText(std::string_view(value)) : 0;
        else if constexpr (requires {
                               {
                                   value.GetHashCode()
                                   } -> std::convertible_to<int32_t>;
                           })
            return static_cast<int32_t>(value.GetHashCode());
        else if constexpr (requires { value.has_value(); })
            return value.has_value() ? HashCode(*value) : 0;
        else
            return static_cast<int32_t>(static_cast<uint32_t>(HashCode(value.first)) * 31u +
                                        static_cast<uint32_t>(HashCode(value.second)));
    }

    template <typename U> static bool AreEqual(const U& a, const U& b)
    {
        if constexpr (std::is_floating_point_v<U>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else if constexpr (std::is_same_v<std::decay_t<U>, const char*> ||
                           std::is_same_v<std::decay_t<U>, char*>)
            return a == b || (a && b && std::strcmp(a, b) == 0);
        else
            return a == b;
    }

    /// 32-bit FNV-1a of the bytes of a text.
    static int32_t HashText(std::string_view text)
    {
        uint32_t hash = 2166136261u;
        for (const char c : text)
        {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int32_t>(hash);
    }
};

/// A comparer seen as the hash function object of the standard unordered containers.
template <typename T, typename TComparer = DefaultComparer<T>> struct ComparerHash
{
    TComparer comparer{};
    size_t operator()(const T& value) const { return static_cast<uint32_t>(comparer.GetHashCode(value)); }
};

/// A comparer seen as the equality function object of the standard unordered containers.
template <typename T, typename TComparer = DefaultComparer<T>> struct ComparerEqual
{
    TComparer comparer{};
    bool operator()(const T& a, const T& b) const { return comparer.Equals(a, b); }
};

} // namespace TamselExtra
