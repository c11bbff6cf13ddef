#pragma once

#include "engine/serialization/NrbfCollections.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/// A string-keyed dictionary that keeps what the runtime's hash dictionary would: its enumeration order
/// (insertion order, a removed entry's slot reused by the next add, last freed first), its change counter
/// and its bucket count. Files written from it therefore carry the same "Version", "HashSize" and pair
/// order that the original runtime writes for the same history of changes.
template <typename V> class RuntimeDictionary
{
  public:
    using Entry = std::pair<std::string, V>;

    /// Number of entries.
    size_t Count() const { return m_index.size(); }
    /// True when the key is present.
    bool ContainsKey(std::string_view key) const { return m_index.find(std::string(key)) != m_index.end(); }

    /// The value under the key, or null; valid until the next change.
    V* Find(std::string_view key)
    {
        const auto it = m_index.find(std::string(key));
        return it == m_index.end() ? nullptr : &m_slots[it->second]->second;
    }
    const V* Find(std::string_view key) const
    {
        const auto it = m_index.find(std::string(key));
        return it == m_index.end() ? nullptr : &m_slots[it->second]->second;
    }

    /// Stores or replaces the value under the key.
    void Set(const std::string& key, V value)
    {
        ++m_version;
        if (const auto it = m_index.find(key); it != m_index.end())
        {
            m_slots[it->second]->second = std::move(value);
            return;
        }
        size_t slot = m_slots.size();
        if (!m_free.empty())
        {
            slot = m_free.back();
            m_free.pop_back();
            m_slots[slot] = Entry(key, std::move(value));
        }
        else
        {
            m_hashSize = engine::NrbfCollections::GrowHashSize(m_hashSize, m_slots.size() + 1);
            m_slots.emplace_back(Entry(key, std::move(value)));
        }
        m_index[key] = slot;
    }

    /// Removes the key; false when it was absent.
    bool Remove(std::string_view key)
    {
        const auto it = m_index.find(std::string(key));
        if (it == m_index.end())
            return false;
        m_slots[it->second].reset();
        m_free.push_back(it->second);
        m_index.erase(it);
        ++m_version;
        return true;
    }

    /// Removes every entry; the bucket count stays, as the runtime's does.
    void Clear()
    {
        if (m_slots.empty())
            return;
        m_slots.clear();
        m_free.clear();
        m_index.clear();
        ++m_version;
    }

    /// The entries in enumeration order.
    std::vector<const Entry*> Entries() const
    {
        std::vector<const Entry*> out;
        out.reserve(m_index.size());
        for (const auto& slot : m_slots)
            if (slot)
                out.push_back(&*slot);
        return out;
    }
    /// Calls fn(key, value) for each entry in enumeration order.
    template <typename Fn> void ForEach(Fn&& fn) const
    {
        for (const auto& slot : m_slots)
            if (slot)
                fn(slot->first, slot->second);
    }

    /// The bookkeeping a file stores ("Version", "HashSize").
    engine::NrbfDictionaryInfo Info() const { return {m_version, m_hashSize}; }
    /// Restores the bookkeeping read from a file, after its entries were added in file order.
    void SetInfo(engine::NrbfDictionaryInfo info)
    {
        m_version = info.version;
        m_hashSize = std::max(info.hashSize, engine::NrbfCollections::GrowHashSize(0, m_slots.size()));
    }

  private:
    std::vector<std::optional<Entry>> m_slots;
    std::vector<size_t> m_free;
    std::unordered_map<std::string, size_t> m_index;
    int32_t m_version = 0;
    int32_t m_hashSize = 0;
};
