#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

/// A list kept in ascending order by the items' CompareTo. Equal items are placed by a fixed rule
/// (see Add), which the bus's call order of equal priorities rests on.
template <typename T> class PriorityList
{
  public:
    PriorityList() = default;
    PriorityList(const PriorityList& other) = default;
    PriorityList& operator=(const PriorityList& other) = default;

    /// Before all equal items when not above the first; after all equal items when not below the
    /// last; otherwise (binary search) before the first item that is not less than it.
    void Add(T item)
    {
        if (data.empty() || item.CompareTo(data.front()) <= 0)
        {
            data.insert(data.begin(), std::move(item));
            return;
        }
        if (item.CompareTo(data.back()) >= 0)
        {
            data.push_back(std::move(item));
            return;
        }
        int lo = 0;
        int hi = static_cast<int>(data.size()) - 1;
        while (lo < hi - 1)
        {
            const int mid = (lo + hi) / 2;
            if (item.CompareTo(data[static_cast<size_t>(mid)]) > 0)
                lo = mid;
            else
                hi = mid;
        }
        data.insert(data.begin() + lo + 1, std::move(item));
    }

    const T& operator[](size_t index) const { return data[index]; }
    void RemoveAt(size_t index) { data.erase(data.begin() + static_cast<std::ptrdiff_t>(index)); }
    bool Remove(const T& item)
    {
        for (auto it = data.begin(); it != data.end(); ++it)
            if (*it == item)
            {
                data.erase(it);
                return true;
            }
        return false;
    }
    template <typename Pred> size_t RemoveAll(Pred pred) { return std::erase_if(data, pred); }
    void Clear() { data.clear(); }
    bool Contains(const T& item) const
    {
        for (const T& t : data)
            if (t == item)
                return true;
        return false;
    }
    template <typename Pred> bool Exists(Pred pred) const
    {
        for (const T& t : data)
            if (pred(t))
                return true;
        return false;
    }
    /// The first matching item, or null.
    template <typename Pred> const T* Find(Pred pred) const
    {
        for (const T& t : data)
            if (pred(t))
                return &t;
        return nullptr;
    }
    /// The last matching item, or null.
    template <typename Pred> const T* FindLast(Pred pred) const
    {
        for (auto it = data.rbegin(); it != data.rend(); ++it)
            if (pred(*it))
                return &*it;
        return nullptr;
    }
    size_t Count() const { return data.size(); }
    PriorityList Copy() const { return *this; }

    auto begin() const { return data.begin(); }
    auto end() const { return data.end(); }

    /// Each item's text followed by one space.
    std::string ToString() const
    {
        std::string out;
        for (const T& t : data)
            out += t.ToString() + " ";
        return out;
    }
    /// True when no adjacent pair is out of order.
    bool CheckConsistent() const
    {
        for (size_t i = 1; i < data.size(); ++i)
            if (data[i - 1].CompareTo(data[i]) > 0)
                return false;
        return true;
    }

  private:
    std::vector<T> data;
};
