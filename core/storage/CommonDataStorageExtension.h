#pragma once

#include "core/storage/DictionaryDataStorage.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

/// Typed accessors over a string-keyed storage. A stored value that does not convert to the asked type
/// is logged and answers the default (no error reaches the caller).
class CommonDataStorageExtension
{
  public:
    using Storage = DictionaryDataStorage<std::string, StorageValue>;

    /// The default when the key is missing, else To<T>. Nothing is stored.
    template <typename T> static T Get(const Storage& storage, const std::string& key, T defaultValue);
    /// The value converted to T: numbers between numeric kinds (fractions to integers rounded to even,
    /// out of range fails), texts parsed in the invariant format, an enumeration through int, a value of
    /// type T unchanged. An unconvertible value (null included) is logged and gives the default.
    template <typename T> static T To(const StorageValue& value, T defaultValue);
    /// The conversion of To, or nothing.
    template <typename T> static std::optional<T> TryTo(const StorageValue& value);

    static std::string GetString(const Storage& s, const std::string& key, const std::string& d = "")
    {
        return Get(s, key, d);
    }
    static int GetInt(const Storage& s, const std::string& key, int d = 0) { return Get(s, key, d); }
    static int64_t GetLong(const Storage& s, const std::string& key, int64_t d = 0) { return Get(s, key, d); }
    static float GetFloat(const Storage& s, const std::string& key, float d = 0) { return Get(s, key, d); }
    static double GetDouble(const Storage& s, const std::string& key, double d = 0) { return Get(s, key, d); }
    static bool GetBool(const Storage& s, const std::string& key, bool d = false) { return Get(s, key, d); }
    static engine::Color GetColor(const Storage& s, const std::string& key, engine::Color d = {})
    {
        return Get(s, key, d);
    }
    static engine::Vector2 GetVector2(const Storage& s, const std::string& key, engine::Vector2 d = {})
    {
        return Get(s, key, d);
    }
    static engine::Vector3 GetVector3(const Storage& s, const std::string& key, engine::Vector3 d = {})
    {
        return Get(s, key, d);
    }

    // Setters change memory only.
    static void SetString(Storage& s, const std::string& key, const std::string& v) { s.Set(key, v); }
    static void SetInt(Storage& s, const std::string& key, int v) { s.Set(key, static_cast<int32_t>(v)); }
    static void SetLong(Storage& s, const std::string& key, int64_t v) { s.Set(key, v); }
    static void SetFloat(Storage& s, const std::string& key, float v) { s.Set(key, v); }
    static void SetDouble(Storage& s, const std::string& key, double v) { s.Set(key, v); }
    static void SetBool(Storage& s, const std::string& key, bool v) { s.Set(key, v); }
    static void SetColor(Storage& s, const std::string& key, engine::Color v) { s.Set(key, v); }
    static void SetVector2(Storage& s, const std::string& key, engine::Vector2 v) { s.Set(key, v); }
    static void SetVector3(Storage& s, const std::string& key, engine::Vector3 v) { s.Set(key, v); }

    /// One line per entry, "{0}  =>  ({1}) {2}" with key, type name (empty for null) and value, joined by
    /// "\n".
    static std::string DetailDescription(const Storage& storage);
    /// The type name of a value as DetailDescription writes it ("Int32", "String", ...).
    static std::string TypeName(const StorageValue& value);
    /// The text of a value as DetailDescription writes it.
    static std::string ValueText(const StorageValue& value);

  private:
    static void ReportConversion(const StorageValue& value, const char* wanted);
    static std::optional<double> AsNumber(const StorageValue& value);
    static std::optional<int64_t> AsInteger(const StorageValue& value, int64_t min, int64_t max);
};

template <typename T> std::optional<T> CommonDataStorageExtension::TryTo(const StorageValue& value)
{
    if constexpr (std::is_enum_v<T>)
    {
        const std::optional<int> number = TryTo<int>(value);
        return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (const bool* b = std::get_if<bool>(&value))
            return *b;
        if (const std::string* text = std::get_if<std::string>(&value))
        {
            const std::string lower = engine::ToLowerAscii(*text);
            if (lower == "true")
                return true;
            if (lower == "false")
                return false;
            return std::nullopt;
        }
        const std::optional<double> number = AsNumber(value);
        return number && !std::isnan(*number) ? std::optional<bool>(*number != 0) : std::nullopt;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        const std::optional<int64_t> number =
            AsInteger(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        const std::optional<double> number = AsNumber(value);
        return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (std::holds_alternative<std::monostate>(value))
            return std::nullopt;
        return ValueText(value);
    }
    else
    {
        const T* same = std::get_if<T>(&value);
        return same ? std::optional<T>(*same) : std::nullopt;
    }
}

template <typename T> T CommonDataStorageExtension::To(const StorageValue& value, T defaultValue)
{
    if (std::optional<T> converted = TryTo<T>(value))
        return *converted;
    if constexpr (std::is_same_v<T, std::string>)
        ReportConversion(value, "String");
    else if constexpr (std::is_same_v<T, bool>)
        ReportConversion(value, "Boolean");
    else if constexpr (std::is_floating_point_v<T>)
        ReportConversion(value, sizeof(T) == 4 ? "Single" : "Double");
    else if constexpr (std::is_integral_v<T>)
        ReportConversion(value, sizeof(T) == 8 ? "Int64" : "Int32");
    else
        ReportConversion(value, "the asked type");
    return defaultValue;
}

template <typename T>
T CommonDataStorageExtension::Get(const Storage& storage, const std::string& key, T defaultValue)
{
    const StorageValue* value = storage.Data().Find(key);
    return value ? To<T>(*value, defaultValue) : defaultValue;
}
