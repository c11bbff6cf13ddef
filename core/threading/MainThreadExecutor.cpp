/*
 * Hands actions from any thread to the engine's update. The queue belongs to the process and not
 * to a component, so actions queued before an executor exists wait there until one updates. Queue
 * appends at the back, and OnUpdate takes a single action off the front and runs it.
 */
#include "core/threading/MainThreadExecutor.h"

#include "engine/core/Console.h"
#include "engine/object/Ref.h"

#include <deque>
#include <exception>
#include <mutex>

namespace
{
struct QueueState
{
    std::mutex lock;
    std::deque<MainThreadExecutor::Action> queue;
};

// A function-local static is built on first use, and the language makes that safe when several
// threads arrive together.
QueueState& State()
{
    static QueueState state;
    return state;
}

engine::Ref<MainThreadExecutor> g_instance;
} // namespace

void MainThreadExecutor::RegisterFields(engine::TypeBuilder<MainThreadExecutor>&) {}

MainThreadExecutor* MainThreadExecutor::Instance()
{
    return g_instance.Get();
}

void MainThreadExecutor::Queue(Action action)
{
    if (!action)
    {
        engine::Console::LogError("MainThreadExecutor.Queue: the action is null");
        return;
    }
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.queue.push_back(std::move(action));
}

size_t MainThreadExecutor::Pending()
{
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.queue.size();
}

void MainThreadExecutor::ClearForTests()
{
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.queue.clear();
}

void MainThreadExecutor::OnCreate()
{
    if (!g_instance)
        g_instance = engine::Ref<MainThreadExecutor>(this);
}

void MainThreadExecutor::OnUpdate()
{
    // Declared outside the block so that the action outlives the lock.
    Action action;
    {
        // Taken off under the lock and run outside it, so an action may queue another (or block on a
        // thread that queues) without holding the lock.
        QueueState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.queue.empty())
            return;
        action = std::move(s.queue.front());
        // Removed before it runs, so an action that throws is logged below and not tried again.
        s.queue.pop_front();
    }
    try
    {
        action();
    }
    catch (const std::exception& e)
    {
        engine::Console::LogException(e);
    }
    catch (...)
    {
        engine::Console::LogException("MainThreadExecutor: a queued action failed");
    }
}
