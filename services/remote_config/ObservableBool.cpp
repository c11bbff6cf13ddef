/*
 * Notifies from a copy of the handler list while checking the live one, so subscriptions may
 * change during a notification.
 */
#include "services/remote_config/ObservableBool.h"

#include <algorithm>

void ObservableBool::SetValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    // A copy: a handler may dispose its own subscription or others.
    const auto handlers = *m_handlers;
    for (const auto& [token, handler] : handlers)
    {
        // Skips a handler that an earlier one disposed in this round. One added during the round
        // is not in the copy and waits for the next change.
        const bool live = std::any_of(m_handlers->begin(), m_handlers->end(),
                                      [token = token](const auto& entry) { return entry.first == token; });
        if (live)
            handler(value);
    }
}

Disposable ObservableBool::SubscribeToChanges(std::function<void(bool)> handler)
{
    const uint64_t token = m_nextToken++;
    m_handlers->emplace_back(token, std::move(handler));
    // The weak pointer lets the Disposable outlive the bool; disposing then does nothing.
    return Disposable(
        [handlers = std::weak_ptr(m_handlers), token]
        {
            if (const auto list = handlers.lock())
                std::erase_if(*list, [token](const auto& entry) { return entry.first == token; });
        });
}
