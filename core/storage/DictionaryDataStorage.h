#pragma once

#include "core/storage/DataStorage.h"

#include <string>
#include <type_traits>

/// A storage of one string-keyed dictionary.
template <typename K, typename V> class DictionaryDataStorage : public DataStorage<RuntimeDictionary<V>>
{
    static_assert(std::is_same_v<K, std::string>, "the storages key their dictionaries by text");

  public:
    using DataStorage<RuntimeDictionary<V>>::DataStorage;

    /// The value under the key, or V's default when missing (the key is not added).
    V Get(const K& key) const
    {
        const V* value = this->Data().Find(key);
        return value ? *value : V();
    }
    /// Stores or replaces the value under the key (in memory).
    void Set(const K& key, V value) { this->Data().Set(key, std::move(value)); }
    bool ContainsKey(const K& key) const { return this->Data().ContainsKey(key); }
    bool Remove(const K& key) { return this->Data().Remove(key); }
    /// The entries in enumeration order.
    auto Entries() const { return this->Data().Entries(); }
    /// Empties the dictionary; nothing is written.
    void Clear() override { this->Data().Clear(); }
};
