/*
 * Holds subscribers as shared handles in a vector, whose order is the call order, and compares
 * handles by pointer, never by the function inside.
 */
#include "toolkit/collections/Notification.h"

#include <algorithm>

namespace TamselExtra
{

Notification::Callback Notification::MakeCallback(std::function<void()> function)
{
    if (!function)
        return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(function));
}

void Notification::Subscribe(const Callback& callback)
{
    if (callback)
        m_callbacks.push_back(callback);
}

Notification::Callback Notification::Subscribe(std::function<void()> function)
{
    Callback callback = MakeCallback(std::move(function));
    Subscribe(callback);
    return callback;
}

void Notification::Unsubscribe(const Callback& callback)
{
    // Searches from the back: with A, B, A subscribed, removing A erases index 2 and leaves A, B.
    const auto found = std::find(m_callbacks.rbegin(), m_callbacks.rend(), callback);
    if (found != m_callbacks.rend())
        m_callbacks.erase(std::next(found).base());
}

void Notification::Raise() const
{
    // The copied handles keep each function alive during the pass, so one unsubscribed midway is
    // still called this time.
    const std::vector<Callback> snapshot = m_callbacks;
    for (const Callback& callback : snapshot)
        (*callback)();
}

} // namespace TamselExtra
