#pragma once

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "toolkit/collections/CollectionError.h"
#include "toolkit/collections/DefaultComparer.h"
#include "toolkit/collections/PrimeHelper.h"
#include "toolkit/collections/ValueTraits.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TamselExtra
{

/// A chained-bucket hash map whose whole state is flat arrays and integers, so that it can be
/// stored field by field and restored exactly, enumeration order included. Entries enumerate in
/// ascending slot order; a new key takes the most recently vacated slot first.
///
/// `TComparer` supplies `int32_t GetHashCode(const TKey&) const` and
/// `bool Equals(const TKey&, const TKey&) const`; its hash codes are stored, so they must not
/// depend on the run. Misuse throws `CollectionError` and leaves the dictionary unchanged.
template <typename TKey, typename TValue, typename TComparer = DefaultComparer<TKey>>
class SerializableDictionary
{
  public:
    using Pair = std::pair<TKey, TValue>;
    using PrimeHelper = TamselExtra::PrimeHelper;

    /// Everything a save keeps; the arrays share one length, the capacity.
    struct State
    {
        std::vector<int32_t> buckets;
        std::vector<int32_t> hashCodes;
        std::vector<int32_t> next;
        int32_t count = 0;
        int32_t version = 0;
        int32_t freeList = -1;
        int32_t freeCount = 0;
        std::vector<TKey> keys;
        std::vector<TValue> values;
    };

    /// Walks the live entries; invalid once the dictionary's version changes.
    class Enumerator
    {
      public:
        explicit Enumerator(const SerializableDictionary& dictionary)
            : m_dictionary(&dictionary), m_version(dictionary.m_version)
        {
        }

        /// The current pair; defaults before the first and after the last step.
        const Pair& Current() const { return m_current; }

        void Dispose() {}

        /// Steps to the next live entry; false past the end. Throws once the dictionary changed.
        bool MoveNext()
        {
            CheckVersion();
            const SerializableDictionary& d = *m_dictionary;
            while (m_index < d.m_count)
            {
                const int32_t slot = m_index++;
                if (d.m_hashCodes[slot] >= 0)
                {
                    m_current = Pair(d.m_keys[slot], d.m_values[slot]);
                    return true;
                }
            }
            m_index = d.m_count + 1;
            m_current = Pair();
            return false;
        }

        /// Starts over. Throws once the dictionary changed.
        void Reset()
        {
            CheckVersion();
            m_index = 0;
            m_current = Pair();
        }

      private:
        void CheckVersion() const
        {
            if (m_version != m_dictionary->m_version)
                throw CollectionError(CollectionError::Kind::InvalidOperation,
                                      engine::Format("Enumerator version {0} != Dictionary version {1}",
                                                     m_version, m_dictionary->m_version));
        }

        const SerializableDictionary* m_dictionary;
        int32_t m_version;
        int32_t m_index = 0;
        Pair m_current{};
    };

    /// Range-for over an Enumerator: a change while iterating throws at the next step.
    class Iterator
    {
      public:
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(const SerializableDictionary& dictionary) : m_enumerator(dictionary)
        {
            m_done = !m_enumerator.MoveNext();
        }

        const Pair& operator*() const { return m_enumerator.Current(); }
        const Pair* operator->() const { return &m_enumerator.Current(); }
        Iterator& operator++()
        {
            m_done = !m_enumerator.MoveNext();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return m_done; }

      private:
        Enumerator m_enumerator;
        bool m_done = false;
    };

    SerializableDictionary() : SerializableDictionary(0, TComparer()) {}
    explicit SerializableDictionary(int32_t capacity) : SerializableDictionary(capacity, TComparer()) {}
    explicit SerializableDictionary(TComparer comparer) : SerializableDictionary(0, std::move(comparer)) {}

    /// Even capacity 0 allocates the smallest table (3 slots).
    SerializableDictionary(int32_t capacity, TComparer comparer) : m_comparer(std::move(comparer))
    {
        if (capacity < 0)
            throw CollectionError(CollectionError::Kind::ArgumentOutOfRange, "capacity");
        Initialize(capacity);
    }

    /// Adds every pair of `dictionary` in its enumeration order; a key found twice throws.
    template <typename TSource>
    requires requires(const TSource& s)
    {
        s.size();
        std::begin(s)->first;
        std::begin(s)->second;
    }
    explicit SerializableDictionary(const TSource& dictionary, TComparer comparer = TComparer())
        : SerializableDictionary(static_cast<int32_t>(dictionary.size()), std::move(comparer))
    {
        for (const auto& [key, value] : dictionary)
            Add(key, value);
    }

    /// The value of `key`; throws when the key is missing.
    const TValue& Get(const TKey& key) const
    {
        const int32_t i = FindIndex(key);
        if (i < 0)
            throw CollectionError(CollectionError::Kind::KeyNotFound, ValueText(key));
        return m_values[i];
    }
    const TValue& operator[](const TKey& key) const { return Get(key); }

    /// The value of `key`, or `defaultValue` when it is missing.
    TValue Get(const TKey& key, const TValue& defaultValue) const
    {
        const int32_t i = FindIndex(key);
        return i >= 0 ? m_values[i] : defaultValue;
    }

    /// Replaces the value of an existing key in place, or adds the key.
    void Set(const TKey& key, const TValue& value) { Insert(key, value, false); }

    /// Adds a new key; throws when it is already present.
    void Add(const TKey& key, const TValue& value) { Insert(key, value, true); }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    /// True when an entry was removed.
    bool Remove(const TKey& key)
    {
        ThrowIfAbsent(key);
        if (m_buckets.empty())
            return false;
        const int32_t h = HashOf(key);
        const int32_t bucket = h % Capacity();
        int32_t previous = -1;
        for (int32_t i = m_buckets[bucket]; i >= 0; previous = i, i = m_next[i])
        {
            if (m_hashCodes[i] != h || !m_comparer.Equals(m_keys[i], key))
                continue;
            if (previous < 0)
                m_buckets[bucket] = m_next[i];
            else
                m_next[previous] = m_next[i];
            m_hashCodes[i] = -1;
            m_next[i] = m_freeList;
            m_keys[i] = TKey();
            m_values[i] = TValue();
            m_freeList = i;
            ++m_freeCount;
            BumpVersion();
            return true;
        }
        return false;
    }

    /// Removes the pair's key whatever its stored value.
    bool Remove(const Pair& pair) { return Remove(pair.first); }

    /// False with the default value when the key is missing.
    bool TryGetValue(const TKey& key, TValue& value) const
    {
        const int32_t i = FindIndex(key);
        value = i >= 0 ? m_values[i] : TValue();
        return i >= 0;
    }

    bool ContainsKey(const TKey& key) const { return FindIndex(key) >= 0; }

    /// Scans the live entries in slot order.
    bool ContainsValue(const TValue& value) const
    {
        for (int32_t i = 0; i < m_count; ++i)
        {
            if (m_hashCodes[i] >= 0 && DefaultComparer<TValue>::AreEqual(m_values[i], value))
                return true;
        }
        return false;
    }

    /// The key is present and its stored value equals the pair's value.
    bool Contains(const Pair& pair) const
    {
        const int32_t i = FindIndex(pair.first);
        return i >= 0 && DefaultComparer<TValue>::AreEqual(m_values[i], pair.second);
    }

    int32_t Count() const { return m_count - m_freeCount; }
    bool IsReadOnly() const { return false; }

    /// The keys of the live entries, in enumeration order.
    std::vector<TKey> Keys() const
    {
        std::vector<TKey> keys;
        keys.reserve(static_cast<size_t>(Count()));
        for (int32_t i = 0; i < m_count; ++i)
        {
            if (m_hashCodes[i] >= 0)
                keys.push_back(m_keys[i]);
        }
        return keys;
    }

    /// The values of the live entries, in enumeration order.
    std::vector<TValue> Values() const
    {
        std::vector<TValue> values;
        values.reserve(static_cast<size_t>(Count()));
        for (int32_t i = 0; i < m_count; ++i)
        {
            if (m_hashCodes[i] >= 0)
                values.push_back(m_values[i]);
        }
        return values;
    }

    /// Empties the dictionary and keeps its capacity; an empty one is left as it is, version included.
    void Clear()
    {
        if (m_count <= 0)
            return;
        std::fill(m_buckets.begin(), m_buckets.end(), -1);
        for (int32_t i = 0; i < m_count; ++i)
        {
            m_keys[i] = TKey();
            m_values[i] = TValue();
            m_hashCodes[i] = 0;
            m_next[i] = 0;
        }
        m_count = 0;
        m_freeList = -1;
        m_freeCount = 0;
        BumpVersion();
    }

    /// Writes the live entries from `index` on, in enumeration order.
    void CopyTo(std::span<Pair> array, int32_t index) const
    {
        const auto length = static_cast<int64_t>(array.size());
        if (index < 0 || index > length)
            throw CollectionError(CollectionError::Kind::ArgumentOutOfRange,
                                  engine::Format("index = {0} array.Length = {1}", index, length));
        if (length - index < Count())
            throw CollectionError(
                CollectionError::Kind::Argument,
                engine::Format("The number of elements in the dictionary ({0}) is greater than the "
                               "available space from index to the end of the destination array {1}.",
                               Count(), length));
        for (int32_t i = 0; i < m_count; ++i)
        {
            if (m_hashCodes[i] >= 0)
                array[static_cast<size_t>(index++)] = Pair(m_keys[i], m_values[i]);
        }
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    /// A standard hash map with the key type's default comparer, filled in enumeration order.
    std::unordered_map<TKey, TValue, ComparerHash<TKey>, ComparerEqual<TKey>> AsDictionary() const
    {
        std::unordered_map<TKey, TValue, ComparerHash<TKey>, ComparerEqual<TKey>> result;
        result.reserve(static_cast<size_t>(Count()));
        for (int32_t i = 0; i < m_count; ++i)
        {
            if (m_hashCodes[i] >= 0)
                result.emplace(m_keys[i], m_values[i]);
        }
        return result;
    }

    /// Number of slots (a prime once allocated).
    int32_t Capacity() const { return static_cast<int32_t>(m_buckets.size()); }
    /// Change counter: +1 per added entry, replaced value, removed entry and clearing of a non-empty one.
    int32_t Version() const { return m_version; }
    const TComparer& Comparer() const { return m_comparer; }

    /// A copy of the whole stored state.
    State SaveState() const
    {
        return State{m_buckets,  m_hashCodes, m_next, m_count, m_version,
                     m_freeList, m_freeCount, m_keys, m_values};
    }

    /// Takes a stored state after checking that its links are sound and its hashes match this
    /// dictionary's comparer; on any fault logs an error, keeps the present state and returns false.
    bool TryRestoreState(State state)
    {
        if (const char* fault = FindStateFault(state))
        {
            engine::Console::LogError(
                engine::Format("SerializableDictionary: stored state refused ({0})", fault));
            return false;
        }
        m_buckets = std::move(state.buckets);
        m_hashCodes = std::move(state.hashCodes);
        m_next = std::move(state.next);
        m_count = state.count;
        m_version = state.version;
        m_freeList = state.freeList;
        m_freeCount = state.freeCount;
        m_keys = std::move(state.keys);
        m_values = std::move(state.values);
        return true;
    }

  private:
    static void ThrowIfAbsent(const TKey& key)
    {
        if (IsAbsent(key))
            throw CollectionError(CollectionError::Kind::ArgumentNull, "key");
    }

    int32_t HashOf(const TKey& key) const { return m_comparer.GetHashCode(key) & 0x7FFFFFFF; }

    void BumpVersion() { m_version = static_cast<int32_t>(static_cast<uint32_t>(m_version) + 1u); }

    int32_t FindIndex(const TKey& key) const
    {
        ThrowIfAbsent(key);
        if (m_buckets.empty())
            return -1;
        const int32_t h = HashOf(key);
        for (int32_t i = m_buckets[h % Capacity()]; i >= 0; i = m_next[i])
        {
            if (m_hashCodes[i] == h && m_comparer.Equals(m_keys[i], key))
                return i;
        }
        return -1;
    }

    void Insert(const TKey& key, const TValue& value, bool add)
    {
        ThrowIfAbsent(key);
        if (m_buckets.empty())
            Initialize(0);
        const int32_t h = HashOf(key);
        int32_t bucket = h % Capacity();
        for (int32_t i = m_buckets[bucket]; i >= 0; i = m_next[i])
        {
            if (m_hashCodes[i] != h || !m_comparer.Equals(m_keys[i], key))
                continue;
            if (add)
                throw CollectionError(CollectionError::Kind::Argument,
                                      "Key already exists: " + ValueText(key));
            m_values[i] = value;
            BumpVersion();
            return;
        }
        int32_t slot = 0;
        if (m_freeCount > 0)
        {
            slot = m_freeList;
            m_freeList = m_next[slot];
            --m_freeCount;
        }
        else
        {
            if (m_count == Capacity())
            {
                Resize();
                bucket = h % Capacity();
            }
            slot = m_count++;
        }
        m_hashCodes[slot] = h;
        m_next[slot] = m_buckets[bucket];
        m_keys[slot] = key;
        m_values[slot] = value;
        m_buckets[bucket] = slot;
        BumpVersion();
    }

    void Initialize(int32_t capacity)
    {
        const auto size = static_cast<size_t>(PrimeHelper::GetPrime(capacity));
        m_buckets.assign(size, -1);
        m_keys.assign(size, TKey());
        m_values.assign(size, TValue());
        m_hashCodes.assign(size, 0);
        m_next.assign(size, 0);
        m_freeList = -1;
    }

    void Resize() { Resize(PrimeHelper::ExpandPrime(m_count), false); }

    void Resize(int32_t newSize, bool forceNewHashCodes)
    {
        const auto size = static_cast<size_t>(newSize);
        std::vector<int32_t> buckets(size, -1);
        std::vector<int32_t> hashCodes(size, 0);
        std::vector<int32_t> next(size, 0);
        std::vector<TKey> keys(size);
        std::vector<TValue> values(size);
        const auto taken = static_cast<size_t>(m_count);
        std::move(m_values.begin(), m_values.begin() + taken, values.begin());
        std::move(m_keys.begin(), m_keys.begin() + taken, keys.begin());
        std::copy(m_hashCodes.begin(), m_hashCodes.begin() + taken, hashCodes.begin());
        std::copy(m_next.begin(), m_next.begin() + taken, next.begin());
        if (forceNewHashCodes)
        {
            for (size_t i = 0; i < taken; ++i)
            {
                if (hashCodes[i] != -1)
                    hashCodes[i] = HashOf(keys[i]);
            }
        }
        for (int32_t i = 0; i < m_count; ++i)
        {
            const int32_t bucket = hashCodes[i] % newSize;
            next[i] = buckets[bucket];
            buckets[bucket] = i;
        }
        m_buckets = std::move(buckets);
        m_hashCodes = std::move(hashCodes);
        m_next = std::move(next);
        m_keys = std::move(keys);
        m_values = std::move(values);
    }

    /// Why a stored state cannot be taken, or null when it is sound.
    const char* FindStateFault(const State& s) const
    {
        const size_t n = s.buckets.size();
        if (s.hashCodes.size() != n || s.next.size() != n || s.keys.size() != n || s.values.size() != n)
            return "array lengths differ";
        if (n > static_cast<size_t>(PrimeHelper::MaxPrimeArrayLength))
            return "capacity too large";
        const auto capacity = static_cast<int32_t>(n);
        if (s.count < 0 || s.count > capacity || s.freeCount < 0 || s.freeCount > s.count)
            return "counts out of range";
        if (s.freeList < -1 || s.freeList >= s.count || (s.freeCount == 0) != (s.freeList == -1))
            return "free list out of range";
        std::vector<char> seen(n, 0);
        int32_t live = 0;
        for (int32_t b = 0; b < capacity; ++b)
        {
            for (int32_t i = s.buckets[b]; i != -1; i = s.next[i])
            {
                if (i < 0 || i >= s.count || seen[i])
                    return "bucket chain broken";
                seen[i] = 1;
                if (s.hashCodes[i] < 0 || s.hashCodes[i] % capacity != b)
                    return "entry in the wrong bucket";
                if (IsAbsent(s.keys[i]) || HashOf(s.keys[i]) != s.hashCodes[i])
                    return "stored hash does not match its key";
                ++live;
            }
        }
        int32_t vacated = 0;
        for (int32_t i = s.freeList; i != -1; i = s.next[i])
        {
            if (i < 0 || i >= s.count || seen[i] || s.hashCodes[i] != -1)
                return "free list broken";
            seen[i] = 1;
            ++vacated;
        }
        if (vacated != s.freeCount || live + vacated != s.count)
            return "slots not accounted for";
        return nullptr;
    }

    std::vector<int32_t> m_buckets;
    std::vector<int32_t> m_hashCodes;
    std::vector<int32_t> m_next;
    int32_t m_count = 0;
    int32_t m_version = 0;
    int32_t m_freeList = -1;
    int32_t m_freeCount = 0;
    std::vector<TKey> m_keys;
    std::vector<TValue> m_values;
    TComparer m_comparer;
};

} // namespace TamselExtra
