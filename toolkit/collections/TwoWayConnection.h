#pragma once

#include "toolkit/collections/Connection.h"
#include "toolkit/collections/ValueTraits.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace TamselExtra
{

/// Pairs kept as two parallel lists, searchable from either side; duplicates are allowed and
/// lookups find the first occurrence.
template <typename T1, typename T2> class TwoWayConnection
{
    static_assert(!std::is_same_v<T1, T2>, "the two sides of a TwoWayConnection need different types");

  public:
    using ConnectionType = Connection<T1, T2>;

    /// Walks the connections by position, reading Count afresh at every step.
    class Iterator
    {
      public:
        using value_type = ConnectionType;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const TwoWayConnection& owner) : m_owner(&owner) {}

        ConnectionType operator*() const { return m_owner->GetConnection(m_position); }
        Iterator& operator++()
        {
            ++m_position;
            return *this;
        }
        void operator++(int) { ++m_position; }
        bool operator==(std::default_sentinel_t) const { return m_position >= m_owner->Count(); }

      private:
        const TwoWayConnection* m_owner = nullptr;
        int m_position = 0;
    };

    std::vector<T1> t1s;
    std::vector<T2> t2s;

    int Count() const { return static_cast<int>(t1s.size()); }

    /// Negative counts become 0; growing appends default pairs, shrinking drops the last ones.
    void SetCount(int count)
    {
        const auto size = static_cast<size_t>(std::max(count, 0));
        t1s.resize(size);
        t2s.resize(size);
    }

    /// Inserts at RotateIndex(index): -1 before the last connection, Count at the front. On an
    /// empty set every index inserts the first connection.
    void AddConnection(const T1& t1, const T2& t2, int index = -1)
    {
        const auto at = static_cast<std::ptrdiff_t>(RotateIndex(index));
        t1s.insert(t1s.begin() + at, t1);
        t2s.insert(t2s.begin() + at, t2);
    }

    /// Removes the pair at the index (rotated first when asked); other indices do nothing.
    void RemoveConnection(int index, bool rotateIndex = false)
    {
        if (Count() == 0)
            return;
        if (rotateIndex)
            index = RotateIndex(index);
        if (index < 0 || index >= Count())
            return;
        t1s.erase(t1s.begin() + index);
        t2s.erase(t2s.begin() + index);
    }

    /// The pair at the index, or a default pair outside the lists.
    ConnectionType GetConnection(int index) const
    {
        if (index < 0 || index >= Count())
            return ConnectionType();
        return ConnectionType(t1s[static_cast<size_t>(index)], t2s[static_cast<size_t>(index)]);
    }
    ConnectionType operator[](int index) const { return GetConnection(index); }

    /// Replaces both items at an index inside the lists; does nothing otherwise.
    void SetConnection(int index, const T1& t1, const T2& t2)
    {
        if (index < 0 || index >= Count())
            return;
        t1s[static_cast<size_t>(index)] = t1;
        t2s[static_cast<size_t>(index)] = t2;
    }
    void SetConnection(int index, const ConnectionType& conn) { SetConnection(index, conn.t1, conn.t2); }

    /// The T2 paired with the first `t1`, else `defVal`.
    T2 Get(const T1& t1, const T2& defVal = T2()) const
    {
        const int i = Find(t1s, t1);
        return i >= 0 ? t2s[static_cast<size_t>(i)] : defVal;
    }

    /// The T1 paired with the first `t2`, else `defVal`.
    T1 Get(const T2& t2, const T1& defVal = T1()) const
    {
        const int i = Find(t2s, t2);
        return i >= 0 ? t1s[static_cast<size_t>(i)] : defVal;
    }

    /// Replaces the T2 paired with the first `t1`; nothing when `t1` is absent.
    void Set(const T1& t1, const T2& t2)
    {
        const int i = Find(t1s, t1);
        if (i >= 0)
            t2s[static_cast<size_t>(i)] = t2;
    }

    /// Replaces the T1 paired with the first `t2`; nothing when `t2` is absent.
    void Set(const T2& t2, const T1& t1)
    {
        const int i = Find(t2s, t2);
        if (i >= 0)
            t1s[static_cast<size_t>(i)] = t1;
    }

    /// First position of the item on its side, -1 when missing or absent.
    int IndexOf(const T1& o) const { return IsAbsent(o) ? -1 : Find(t1s, o); }
    int IndexOf(const T2& o) const { return IsAbsent(o) ? -1 : Find(t2s, o); }
    /// First position of the connection's first item.
    int IndexOf(const ConnectionType& o) const { return Find(t1s, o.t1); }

    /// The index wrapped into 0 .. Count - 1; 0 while there are no connections.
    int RotateIndex(int i) const
    {
        const int count = Count();
        if (count == 0)
            return 0;
        const int r = i % count;
        return r < 0 ? r + count : r;
    }

    /// The index clamped to 0 .. Count - 1.
    int ClampIndex(int i) const
    {
        if (i < 0)
            return 0;
        return i > Count() - 1 ? Count() - 1 : i;
    }

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

  private:
    template <typename T> static int Find(const std::vector<T>& items, const T& item)
    {
        const auto found = std::find(items.begin(), items.end(), item);
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }
};

} // namespace TamselExtra
