/*
 * Keeps handlers under rising ids and announces changes to them in the order added, even when a
 * handler edits the list meanwhile.
 */
#include "core/binding/DataChangedEvent.h"

#include <algorithm>

int DataChangedEvent::Add(IDataProvider::DataChangedHandler handler)
{
    const int id = m_nextId++;
    m_handlers.push_back({id, std::move(handler)});
    return id;
}

void DataChangedEvent::Remove(int id)
{
    std::erase_if(m_handlers, [id](const Entry& e) { return e.id == id; });
}

void DataChangedEvent::Invoke(IDataProvider* provider, int flags, const engine::Value& data) const
{
    // Looping over a copy keeps the iteration valid when a handler edits m_handlers; one added
    // meanwhile is not in this round.
    const std::vector<Entry> snapshot = m_handlers;
    for (const Entry& e : snapshot)
    {
        const bool listening =
            std::any_of(m_handlers.begin(), m_handlers.end(), [&](const Entry& h) { return h.id == e.id; });
        if (listening && e.handler)
            e.handler(provider, flags, data);
    }
}
