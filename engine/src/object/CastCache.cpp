#include "engine/object/CastCache.h"

namespace engine
{

CastCache::CastCache()
{
    m_tables.push_back(std::make_unique<Table>(16));
    m_table.store(m_tables.back().get(), std::memory_order_release);
}

CastCache::~CastCache() = default;

void CastCache::Put(Table& table, const void* key, std::ptrdiff_t offset)
{
    size_t i = Hash(key) & table.mask;
    while (table.slots[i].key.load(std::memory_order_relaxed))
        i = (i + 1) & table.mask;
    // The offset first: a reader that sees the key reads a complete entry.
    table.slots[i].offset.store(offset, std::memory_order_relaxed);
    table.slots[i].key.store(key, std::memory_order_release);
}

void CastCache::Insert(const std::type_info* type, std::ptrdiff_t offset)
{
    std::lock_guard lock(m_mutex);
    std::ptrdiff_t known;
    if (Find(type, known))
        return;
    Table* table = m_table.load(std::memory_order_relaxed);
    // Kept at most half full, so a probe for an unseen type soon meets an empty slot.
    if ((m_count + 1) * 2 > table->mask + 1)
    {
        auto grown = std::make_unique<Table>((table->mask + 1) * 2);
        for (size_t i = 0; i <= table->mask; ++i)
            if (const void* key = table->slots[i].key.load(std::memory_order_relaxed))
                Put(*grown, key, table->slots[i].offset.load(std::memory_order_relaxed));
        table = grown.get();
        m_tables.push_back(std::move(grown));
        m_table.store(table, std::memory_order_release);
    }
    Put(*table, type, offset);
    ++m_count;
}

} // namespace engine
