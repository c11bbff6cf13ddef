#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Velmar
{

/// The economy's change events: an ordered list of handlers, each called with the event's arguments
/// (a node's `Changed` gets the node that raises it). The rules below hold for every change event of
/// the economy.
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
template <typename... Args> class HandlerList
{
  public:
    using Handler = std::function<void(Args...)>;
    /// Kept by an owner while it lives; subscriptions hold it weakly.
    using Lifetime = std::shared_ptr<const void>;
    /// Identifies a subscription made without an owner; 0 is never handed out.
    using Token = uint64_t;

    /// Adds a handler at the end; returns its token.
    Token Subscribe(Handler handler)
    {
        Entry entry;
        entry.token = m_nextToken++;
        entry.handler = std::move(handler);
        const Token token = entry.token;
        Append(std::move(entry));
        return token;
    }
    /// Adds an owner's handler for one of its slots at the end.
    void Subscribe(const void* owner, int slot, const Lifetime& lifetime, Handler handler)
    {
        Entry entry;
        entry.owner = owner;
        entry.slot = slot;
        entry.lifetime = lifetime;
        entry.owned = true;
        entry.handler = std::move(handler);
        Append(std::move(entry));
    }
    /// Removes the subscription of a token; false when none has it.
    bool Unsubscribe(Token token)
    {
        return token != 0 && RemoveFirst([token](const Entry& e) { return !e.owned && e.token == token; });
    }
    /// Removes the earliest subscription of an owner's slot; false when there is none.
    bool Unsubscribe(const void* owner, int slot)
    {
        return RemoveFirst([owner, slot](const Entry& e)
                           { return e.owned && e.owner == owner && e.slot == slot; });
    }

    /// Calls the handlers subscribed when the raise begins, in order.
    void Raise(Args... args) const
    {
        const std::shared_ptr<const List> snapshot = m_entries;
        if (!snapshot)
            return;
        for (const Entry& e : *snapshot)
            if (!e.owned || !e.lifetime.expired())
                e.handler(args...);
    }

    /// Number of subscriptions.
    size_t Count() const { return m_entries ? m_entries->size() : 0; }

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

    void Append(Entry entry)
    {
        auto list = std::make_shared<List>(m_entries ? *m_entries : List());
        list->push_back(std::move(entry));
        m_entries = std::move(list);
    }
    template <typename Match> bool RemoveFirst(Match match)
    {
        if (!m_entries)
            return false;
        for (size_t i = 0; i < m_entries->size(); ++i)
            if (match((*m_entries)[i]))
            {
                auto list = std::make_shared<List>(*m_entries);
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                m_entries = std::move(list);
                return true;
            }
        return false;
    }

    std::shared_ptr<const List> m_entries;
    Token m_nextToken = 1;
};

} // namespace Velmar
