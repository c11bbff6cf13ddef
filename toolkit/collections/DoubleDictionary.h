#pragma once

#include <unordered_map>

namespace TamselExtra
{

/// A standard dictionary of dictionaries with two-key access. Reading `[key]` or the two-key
/// accessors creates a missing inner dictionary; ContainsKey and TryGetValue never create one.
template <typename T1, typename T2, typename T3>
class DoubleDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>>
{
  public:
    using Inner = std::unordered_map<T2, T3>;
    using Base = std::unordered_map<T1, Inner>;
    using Base::Base;
    using Base::operator[];

    /// The value under both keys; the inner dictionary is created when missing, a missing `key2`
    /// throws std::out_of_range.
    T3& Get(const T1& key1, const T2& key2) { return (*this)[key1].at(key2); }

    /// Sets the value under both keys, creating the inner dictionary when missing.
    void Set(const T1& key1, const T2& key2, const T3& value) { (*this)[key1][key2] = value; }

    bool ContainsKey(const T1& key1, const T2& key2) const
    {
        const auto outer = this->find(key1);
        return outer != this->end() && outer->second.find(key2) != outer->second.end();
    }

    /// False with the default value unless both levels hold the keys.
    bool TryGetValue(const T1& key1, const T2& key2, T3& val) const
    {
        const auto outer = this->find(key1);
        if (outer != this->end())
        {
            const auto inner = outer->second.find(key2);
            if (inner != outer->second.end())
            {
                val = inner->second;
                return true;
            }
        }
        val = T3();
        return false;
    }
};

} // namespace TamselExtra
