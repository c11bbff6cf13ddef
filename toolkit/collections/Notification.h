#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace TamselExtra
{

/// A parameterless notification with any number of subscribers, raised synchronously in
/// subscription order. A subscriber is identified by its `Callback` handle, so the same handle may
/// be subscribed several times and each unsubscription removes one of them.
class Notification
{
  public:
    using Callback = std::shared_ptr<const std::function<void()>>;

    /// Wraps a function into a handle that can later be unsubscribed.
    static Callback MakeCallback(std::function<void()> function);

    /// Adds a subscription; an empty handle is ignored.
    void Subscribe(const Callback& callback);
    /// Wraps and subscribes a function; keep the returned handle to unsubscribe it.
    Callback Subscribe(std::function<void()> function);
    /// Removes the most recent subscription of the handle; nothing when it is not subscribed.
    void Unsubscribe(const Callback& callback);

    bool HasSubscribers() const { return !m_callbacks.empty(); }
    size_t SubscriberCount() const { return m_callbacks.size(); }

    /// Calls every subscriber once, over a snapshot taken first, so subscribers may (un)subscribe.
    void Raise() const;

  private:
    std::vector<Callback> m_callbacks;
};

} // namespace TamselExtra
