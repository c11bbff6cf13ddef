#pragma once

#include <any>
#include <string>
#include <unordered_map>
#include <utility>

namespace TamselExtra
{

/// A bag of values of any type under text keys.
class DataObject
{
  public:
    std::unordered_map<std::string, std::any> dict;

    /// Stores the value under `s`, replacing any earlier one.
    template <typename T> void SetObject(const std::string& s, T value) { dict[s] = std::move(value); }

    /// The value under `s` as a T. A missing key, or a value that is not exactly a T, is replaced
    /// by `defaultValue` first, so the fallback is written into the bag.
    template <typename T> T GetObject(const std::string& s, T defaultValue)
    {
        std::any& stored = dict[s];
        if (const T* value = std::any_cast<T>(&stored))
            return *value;
        stored = defaultValue;
        return defaultValue;
    }
};

} // namespace TamselExtra
