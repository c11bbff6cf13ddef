#pragma once

#include "engine/content/Value.h"
#include "engine/content/ValueTraits.h"
#include "engine/object/Ref.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

/// One call set in content: a method of a target object (a component, or a scene object), with an
/// optional fixed argument.
struct PersistentCall
{
    /// The object whose method is called; a destroyed or missing target is skipped silently.
    Ref<Object> target;
    /// The method's registered name.
    std::string method;
    /// True when `argument` is passed instead of the event's own argument.
    bool hasArgument = false;
    /// The fixed argument.
    Value argument;
};

namespace detail
{
/// Runs a listener; anything it throws is logged, never passed on.
void RunEventListener(const std::function<void()>& fn);
} // namespace detail

/// The part of a scene event that does not depend on its argument type: the calls set in content.
class SceneEventBase
{
  public:
    /// The calls set in content, in order.
    const std::vector<PersistentCall>& PersistentCalls() const { return m_calls; }
    /// Replaces the content calls.
    void SetPersistentCalls(std::vector<PersistentCall> calls) { m_calls = std::move(calls); }
    /// Appends a content-style call (tests and tools).
    void AddPersistentCall(PersistentCall call) { m_calls.push_back(std::move(call)); }

  protected:
    /// Runs the content calls in order; `eventArg` is the event's argument (null without one). A call
    /// with a fixed argument passes it; otherwise the event's argument goes to a one-argument method.
    void InvokePersistent(const Value* eventArg) const;

    std::vector<PersistentCall> m_calls;
};

/// A scene-bound event with no argument (`SceneEvent<>`) or one (`SceneEvent<float>`). Invoke runs the
/// calls set in content first, in order, through the type registry's methods, then the code listeners
/// in the order they were added. A listener removed during an Invoke is not called afterwards; one added
/// during an Invoke waits for the next. Main thread only.
template <typename... Args> class SceneEvent : public SceneEventBase
{
    static_assert(sizeof...(Args) <= 1, "a scene event takes no argument or one");

  public:
    using Handler = std::function<void(Args...)>;

    /// Adds a code listener; returns its id for RemoveListener.
    int AddListener(Handler handler)
    {
        const int id = m_nextId++;
        m_listeners.push_back({id, std::move(handler)});
        return id;
    }
    /// Removes a code listener by the id AddListener gave; unknown ids are ignored.
    void RemoveListener(int id)
    {
        std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
    }
    /// Removes every code listener (the content calls stay).
    void RemoveAllListeners() { m_listeners.clear(); }
    /// Number of code listeners.
    size_t ListenerCount() const { return m_listeners.size(); }

    /// Raises the event.
    void Invoke(Args... args) const
    {
        if constexpr (sizeof...(Args) == 0)
        {
            InvokePersistent(nullptr);
        }
        else
        {
            const Value arg = (ValueTraits<std::decay_t<Args>>::ToValue(args), ...);
            InvokePersistent(&arg);
        }
        const std::vector<Listener> snapshot = m_listeners;
        for (const Listener& l : snapshot)
            if (l.handler && IsListening(l.id))
                detail::RunEventListener([&] { l.handler(args...); });
    }

  private:
    struct Listener
    {
        int id;
        Handler handler;
    };
    bool IsListening(int id) const
    {
        return std::any_of(m_listeners.begin(), m_listeners.end(),
                           [id](const Listener& l) { return l.id == id; });
    }

    std::vector<Listener> m_listeners;
    int m_nextId = 1;
};

} // namespace engine
