#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::render_detail
{

/// A few worker threads that run the indices of one job in parallel; the caller works too and
/// returns when every index is done. Work items must not depend on which thread runs them.
class TilePool
{
  public:
    explicit TilePool(int threads);
    ~TilePool();
    TilePool(const TilePool&) = delete;
    TilePool& operator=(const TilePool&) = delete;

    /// Runs fn(0) .. fn(count - 1), spread over the threads.
    void Run(int count, const std::function<void(int)>& fn);
    /// Threads working on a job, the caller included.
    int Threads() const { return static_cast<int>(m_workers.size()) + 1; }

  private:
    void WorkerLoop();
    void Drain(const std::function<void(int)>* job, int count);

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    std::atomic<int> m_next{0};
    int m_busy = 0;
    unsigned m_generation = 0;
    bool m_stop = false;
};

} // namespace engine::render_detail
