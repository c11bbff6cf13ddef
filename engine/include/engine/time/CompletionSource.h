#pragma once

#include "engine/time/Routine.h"

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine
{

template <typename T> class CompletionSource;

/// The reading side of a value that arrives later (a consent state, a fetch outcome). Continuations run
/// on the main thread in adding order when the value is set; one added after that runs at once. It is
/// also an AsyncOperation, so a routine can `co_await WaitForAsync(task.Operation())` or `Await()`.
/// Main thread only. A default task has no source: it never completes and awaiting it does not wait.
template <typename T> class Task
{
  public:
    Task() = default;

    /// True once the value is set.
    bool IsCompleted() const { return m_state && m_state->value.has_value(); }
    /// The value; only valid once completed (asserts otherwise).
    const T& Result() const
    {
        assert(IsCompleted() && "Task::Result before completion");
        return *m_state->value;
    }
    /// Runs the continuation with the value once it is set (at once when it already is).
    void ContinueWith(std::function<void(const T&)> continuation) const
    {
        if (!m_state || !continuation)
            return;
        if (m_state->value)
            continuation(*m_state->value);
        else
            m_state->continuations.push_back(std::move(continuation));
    }
    /// The operation a routine waits on (null for a default task).
    std::shared_ptr<AsyncOperation> Operation() const { return m_state; }
    /// A wait for routines: `co_await task.Await();`.
    WaitForAsync Await() const { return WaitForAsync(m_state); }
    /// True when both read the same source.
    friend bool operator==(const Task& a, const Task& b) { return a.m_state == b.m_state; }

  private:
    friend class CompletionSource<T>;
    struct State : AsyncOperation
    {
        std::optional<T> value;
        std::vector<std::function<void(const T&)>> continuations;
    };
    explicit Task(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
};

/// The writing side: set the value once. Main thread only.
template <typename T> class CompletionSource
{
  public:
    CompletionSource() : m_state(std::make_shared<typename Task<T>::State>()) {}

    /// The task that reads this source.
    Task<T> GetTask() const { return Task<T>(m_state); }
    /// Sets the value and runs the waiting continuations in adding order; false (and nothing else)
    /// when the value was already set.
    bool TrySetResult(T value)
    {
        if (m_state->value)
            return false;
        m_state->value = std::move(value);
        auto continuations = std::move(m_state->continuations);
        m_state->continuations.clear();
        m_state->SetProgress(1.f);
        m_state->Finish();
        for (auto& continuation : continuations)
            continuation(*m_state->value);
        return true;
    }

  private:
    std::shared_ptr<typename Task<T>::State> m_state;
};

} // namespace engine
