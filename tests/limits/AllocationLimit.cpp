/*
 * Counts heap bytes in shared atomic counters and turns a request past the limit into a failed
 * allocation. The operator new forms go through Allocate and the operator delete forms through
 * Free, which finds the size to subtract in the header that Allocate wrote in front of the block.
 * A Scope sets the limit relative to the bytes live at its start and puts the former limit back at
 * its end, so nested scopes must end in reverse order.
 */
#include "AllocationLimit.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<size_t> s_live{0};
std::atomic<size_t> s_peak{0};
std::atomic<size_t> s_limit{0}; // 0: none

// Each block carries its size in front, padded to the strictest fundamental alignment.
constexpr size_t kHeader = alignof(std::max_align_t);

void* Allocate(size_t size, bool nothrow)
{
    const size_t limit = s_limit.load(std::memory_order_relaxed);
    // The bytes are reserved before the check, so two threads cannot both pass on the same
    // remaining room; both failure paths below give them back.
    const size_t live = s_live.fetch_add(size, std::memory_order_relaxed) + size;
    if (limit != 0 && live > limit)
    {
        s_live.fetch_sub(size, std::memory_order_relaxed);
        if (nothrow)
            return nullptr;
        throw std::bad_alloc();
    }
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    for (size_t peak = s_peak.load(std::memory_order_relaxed);
         live > peak && !s_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed);)
    {
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block)
    {
        s_live.fetch_sub(size, std::memory_order_relaxed);
        if (nothrow)
            return nullptr;
        throw std::bad_alloc();
    }
    *reinterpret_cast<size_t*>(block) = size;
    return block + kHeader;
}

void Free(void* pointer)
{
    if (!pointer)
        return;
    unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
    s_live.fetch_sub(*reinterpret_cast<size_t*>(block), std::memory_order_relaxed);
    std::free(block);
}

} // namespace

void* operator new(size_t size)
{
    return Allocate(size, false);
}
void* operator new[](size_t size)
{
    return Allocate(size, false);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, true);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, true);
}
void operator delete(void* pointer) noexcept
{
    Free(pointer);
}
void operator delete[](void* pointer) noexcept
{
    Free(pointer);
}
void operator delete(void* pointer, size_t) noexcept
{
    Free(pointer);
}
void operator delete[](void* pointer, size_t) noexcept
{
    Free(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    Free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    Free(pointer);
}

namespace allocationlimit
{

size_t LiveBytes()
{
    return s_live.load();
}
size_t PeakBytes()
{
    return s_peak.load();
}
void ResetPeak()
{
    s_peak.store(s_live.load());
}

Scope::Scope(size_t bytes) : m_base(s_live.load()), m_previous(s_limit.load())
{
    // The peak restarts here, or Peak would report an earlier maximum. With 10 MiB live and 320
    // MiB allowed, the limit becomes 330 MiB.
    ResetPeak();
    s_limit.store(m_base + bytes);
}

Scope::~Scope()
{
    s_limit.store(m_previous);
}

size_t Scope::Peak() const
{
    return s_peak.load() - m_base;
}

} // namespace allocationlimit
