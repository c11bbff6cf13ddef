/*
 * Keeps a change event's handlers in a list that is copied for each edit and then swapped in,
 * while Raise walks the list it took at its start. Token and owner-slot subscriptions share one
 * list, told apart by `owned`, and both removals go through RemoveFirst.
 */
#include "economy/parameters/ChangedEvent.h"

namespace Velmar
{

ChangedEvent::Token ChangedEvent::Subscribe(Handler handler)
{
    auto list = std::make_shared<List>(m_entries ? *m_entries : List());
    Entry entry;
    entry.token = m_nextToken++;
    entry.handler = std::move(handler);
    list->push_back(std::move(entry));
    const Token token = list->back().token;
    Replace(std::move(list));
    return token;
}

void ChangedEvent::Subscribe(const void* owner, int slot, const Lifetime& lifetime, Handler handler)
{
    auto list = std::make_shared<List>(m_entries ? *m_entries : List());
    Entry entry;
    entry.owner = owner;
    entry.slot = slot;
    entry.lifetime = lifetime;
    entry.owned = true;
    entry.handler = std::move(handler);
    list->push_back(std::move(entry));
    Replace(std::move(list));
}

template <typename Match> bool ChangedEvent::RemoveFirst(Match match)
{
    if (!m_entries)
        return false;
    // Removing key A from [A, B, A] leaves [B, A]. The loop must end after the swap, since i
    // counts positions in the old list.
    for (size_t i = 0; i < m_entries->size(); ++i)
        if (match((*m_entries)[i]))
        {
            auto list = std::make_shared<List>(*m_entries);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            Replace(std::move(list));
            return true;
        }
    return false;
}

bool ChangedEvent::Unsubscribe(Token token)
{
    return token != 0 && RemoveFirst([token](const Entry& e) { return !e.owned && e.token == token; });
}

bool ChangedEvent::Unsubscribe(const void* owner, int slot)
{
    return RemoveFirst([owner, slot](const Entry& e)
                       { return e.owned && e.owner == owner && e.slot == slot; });
}

bool ChangedEvent::Contains(const void* owner, int slot) const
{
    if (m_entries)
        for (const Entry& e : *m_entries)
            if (e.owned && e.owner == owner && e.slot == slot)
                return true;
    return false;
}

void ChangedEvent::Raise(IParameter& sender) const
{
    // This reference keeps the list, and with it the handler being run, alive when a handler
    // unsubscribes itself.
    const std::shared_ptr<const List> snapshot = m_entries;
    if (!snapshot)
        return;
    for (const Entry& e : *snapshot)
    {
        // The check sits next to the call because an earlier handler in the same loop may have
        // destroyed this owner.
        if (e.owned && e.lifetime.expired())
            continue;
        e.handler(sender);
    }
}

} // namespace Velmar
