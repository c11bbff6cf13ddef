/*
 * Spreads one job's indices over waiting workers and the calling thread. Run publishes the job
 * under the mutex and bumps the generation to wake the workers; everyone then draws indices from
 * one atomic counter. Calls to Run must not overlap, since job, count and counter are single
 * shared fields.
 */
#include "TilePool.h"

namespace engine::render_detail
{

TilePool::TilePool(int threads)
{
    // Counts from 1 because the caller is a thread too: 4 gives three workers, 1 gives none.
    for (int i = 1; i < threads; ++i)
        m_workers.emplace_back([this] { WorkerLoop(); });
}

TilePool::~TilePool()
{
    {
        // Set under the mutex, so a worker cannot miss it between testing the condition and going
        // to sleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (auto& t : m_workers)
        t.join();
}

void TilePool::Drain(const std::function<void(int)>* job, int count)
{
    for (int i = m_next.fetch_add(1); i < count; i = m_next.fetch_add(1))
        (*job)(i);
}

void TilePool::WorkerLoop()
{
    unsigned seen = 0;
    const std::function<void(int)>* job = nullptr;
    int count = 0;
    for (;;)
    {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            seen = m_generation;
            job = m_job;
            count = m_count;
            // Raised under the lock that copied the job, so Run cannot return, and fn cannot go
            // away, while this worker may still call it.
            ++m_busy;
        }
        if (job)
            Drain(job, count);
        {
            std::lock_guard lock(m_mutex);
            --m_busy;
        }
        m_done.notify_all();
    }
}

void TilePool::Run(int count, const std::function<void(int)>& fn)
{
    if (count <= 0)
        return;
    if (m_workers.empty() || count == 1)
    {
        for (int i = 0; i < count; ++i)
            fn(i);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_job = &fn;
        m_count = count;
        m_next.store(0);
        ++m_generation;
    }
    m_wake.notify_all();
    Drain(&fn, count);
    std::unique_lock lock(m_mutex);
    // Workers that woke for this job hold m_busy until they leave Drain; late wakers find no work.
    m_done.wait(lock, [&] { return m_busy == 0 && m_next.load() >= m_count; });
    m_job = nullptr;
    m_count = 0;
}

} // namespace engine::render_detail
