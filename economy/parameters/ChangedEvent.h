#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Velmar
{

class IParameter;

/// The change event of a parameter node: an ordered list of handlers, each called with the node that
/// raises the event. The rules below hold for every change event of the economy.
///
/// - Subscribing and unsubscribing replace the list whole; a raise calls the list as it was when the
///   raise began, in subscription order, so a handler may unsubscribe itself or others during a raise
///   without disturbing it.
/// - Callables do not compare, so a subscription is known by a key: the token `Subscribe` returns, or
///   an owner and a slot for an object that subscribes its own handlers. The same owner and slot may be
///   subscribed again (a second occurrence); `Unsubscribe` removes one occurrence, the earliest, and
///   ignores a key that is not subscribed.
/// - An owner hands its lifetime (a shared token it keeps while it lives) with its subscriptions. Once
///   the owner is gone its handlers are skipped, also by a raise already under way, so no handler
///   outlives what it calls; owners unsubscribe in their destructors as well.
///
/// Main thread only.
class ChangedEvent
{
  public:
    using Handler = std::function<void(IParameter& sender)>;
    /// Kept by an owner while it lives; subscriptions hold it weakly.
    using Lifetime = std::shared_ptr<const void>;
    /// Identifies a subscription made without an owner; 0 is never handed out.
    using Token = uint64_t;

    /// Adds a handler at the end; returns its token.
    Token Subscribe(Handler handler);
    /// Adds an owner's handler for one of its slots at the end.
    void Subscribe(const void* owner, int slot, const Lifetime& lifetime, Handler handler);
    /// Removes the subscription of a token; false when none has it.
    bool Unsubscribe(Token token);
    /// Removes the earliest subscription of an owner's slot; false when there is none.
    bool Unsubscribe(const void* owner, int slot);

    /// Calls the handlers subscribed when the raise begins, in order, with `sender`.
    void Raise(IParameter& sender) const;

    /// Number of subscriptions.
    size_t Count() const { return m_entries ? m_entries->size() : 0; }
    /// True when an owner's slot is subscribed (at least once).
    bool Contains(const void* owner, int slot) const;

  private:
    struct Entry
    {
        Token token = 0;
        const void* owner = nullptr;
        int slot = 0;
        std::weak_ptr<const void> lifetime;
        bool owned = false;
        Handler handler;
    };
    using List = std::vector<Entry>;

    void Replace(std::shared_ptr<const List> list) { m_entries = std::move(list); }
    template <typename Match> bool RemoveFirst(Match match);

    std::shared_ptr<const List> m_entries;
    Token m_nextToken = 1;
};

} // namespace Velmar
