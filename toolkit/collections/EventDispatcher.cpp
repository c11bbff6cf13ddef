/*
 * Keeps a list of callbacks per event name and calls them in list order. Adding appends, single
 * removal searches from the end, and dispatch runs over a copy, so a listener's changes to the
 * list first show in the next dispatch. Nothing locks the shared map.
 */
#include "toolkit/collections/EventDispatcher.h"

namespace TamselExtra
{

EventDispatcher& EventDispatcher::Instance()
{
    static EventDispatcher instance;
    return instance;
}

void EventDispatcher::AddListener(const std::string& evt, Action action)
{
    m_dict[evt].push_back(std::move(action));
}

void EventDispatcher::RemoveListener(const std::string& evt, const Action& action)
{
    auto it = m_dict.find(evt);
    if (it == m_dict.end())
        return;
    auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r)
        if (r->id == action.id && r->target == action.target)
        {
            // base() of a reverse iterator points one past its element, so it is advanced first: a
            // match at index 2 has base 3, and next(r).base() is 2.
            list.erase(std::next(r).base());
            break;
        }
    if (list.empty())
        m_dict.erase(it);
}

void EventDispatcher::RemoveAllListeners(const void* caller, std::string_view evt)
{
    const auto strip = [caller](std::vector<Action>& list)
    { std::erase_if(list, [caller](const Action& a) { return a.target != nullptr && a.target == caller; }); };
    if (evt.empty())
    {
        // Names are copied first, since erasing an entry while looping over the map would
        // invalidate the loop's iterator.
        std::vector<std::string> names;
        for (const auto& [name, list] : m_dict)
            names.push_back(name);
        for (const std::string& name : names)
        {
            auto it = m_dict.find(name);
            strip(it->second);
            if (it->second.empty())
                m_dict.erase(it);
        }
        return;
    }
    if (auto it = m_dict.find(evt); it != m_dict.end())
        strip(it->second);
}

void EventDispatcher::Dispatch(const std::string& evt, const std::any& data)
{
    auto it = m_dict.find(evt);
    if (it == m_dict.end())
        return;
    // A listener may add or remove listeners: call a copy.
    const std::vector<Action> listeners = it->second;
    for (const Action& a : listeners)
        if (a.call)
            a.call(evt, data);
}

} // namespace TamselExtra
