#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine
{

/// What a dynamic_cast to one target type gives for each dynamic type seen so far: the distance
/// from the source pointer to the result, or "not a target". A dynamic_cast walks the class
/// hierarchy comparing type names, which component lookups do for every component they pass; the
/// answer only depends on the object's dynamic type, so it is worked out once per type.
/// Reads take no lock and may run on any thread; a first sight takes a lock.
class CastCache
{
  public:
    /// The offset of a dynamic type that is not the target.
    static constexpr std::ptrdiff_t NotTarget = PTRDIFF_MIN;

    CastCache();
    ~CastCache();
    CastCache(const CastCache&) = delete;
    CastCache& operator=(const CastCache&) = delete;

    /// The stored offset for a dynamic type; false when the type was not seen yet.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const
    {
        const Table* table = m_table.load(std::memory_order_acquire);
        for (size_t i = Hash(type) & table->mask;; i = (i + 1) & table->mask)
        {
            const void* key = table->slots[i].key.load(std::memory_order_acquire);
            if (key == type)
            {
                offset = table->slots[i].offset.load(std::memory_order_relaxed);
                return true;
            }
            if (!key)
                return false;
        }
    }
    /// Stores the offset of a dynamic type (a second store of the same type is ignored).
    void Insert(const std::type_info* type, std::ptrdiff_t offset);

  private:
    struct Slot
    {
        std::atomic<const void*> key{nullptr};
        std::atomic<std::ptrdiff_t> offset{0};
    };
    struct Table
    {
        explicit Table(size_t size) : mask(size - 1), slots(new Slot[size]) {}
        size_t mask;
        std::unique_ptr<Slot[]> slots;
    };

    static size_t Hash(const void* key)
    {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> 40);
    }
    void Put(Table& table, const void* key, std::ptrdiff_t offset);

    std::atomic<Table*> m_table;
    size_t m_count = 0;
    // Readers may still hold a table that was outgrown, so every table lives as long as the cache.
    std::vector<std::unique_ptr<Table>> m_tables;
    std::mutex m_mutex;
};

namespace detail
{
/// The cache of one target type; made on first use and never destroyed, so lookups from static
/// destructors still work.
template <class T> CastCache& CastCacheFor()
{
    static CastCache* cache = new CastCache();
    return *cache;
}
} // namespace detail

/// dynamic_cast<T*>(p) for a pointer to a polymorphic class, written the same way
/// (`CachedCast<Button*>(component)`) and remembered per dynamic type (see CastCache). The same
/// answers in every case: casts down, up, across to another base and to an ambiguous base. Null
/// gives null.
template <class TargetPointer, class From> TargetPointer CachedCast(From* p)
{
    static_assert(std::is_pointer_v<TargetPointer>, "CachedCast casts to a pointer type");
    static_assert(std::is_polymorphic_v<From>, "CachedCast needs a polymorphic source type");
    using T = std::remove_pointer_t<TargetPointer>;
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>>)
        return p;
    else
    {
        if (!p)
            return nullptr;
        const std::type_info* type = &typeid(*p);
        CastCache& cache = detail::CastCacheFor<std::remove_cv_t<T>>();
        std::ptrdiff_t offset;
        if (!cache.Find(type, offset))
        {
            T* result = dynamic_cast<T*>(p);
            offset = result ? reinterpret_cast<const volatile char*>(result) -
                                  reinterpret_cast<const volatile char*>(p)
                            : CastCache::NotTarget;
            cache.Insert(type, offset);
            return result;
        }
        if (offset == CastCache::NotTarget)
            return nullptr;
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + offset);
    }
}

} // namespace engine
