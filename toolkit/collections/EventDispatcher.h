#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace TamselExtra
{

/// A process-wide bus that calls the listeners registered under an event name (the toolkit's own; not
/// the game core's dispatcher of the same short name). Main thread only.
class EventDispatcher
{
  public:
    /// A listener: the event name and its data. `target` is the object the listener belongs to (null
    /// for none); `id` tells two listeners apart, so the same function added twice is two entries that
    /// one RemoveListener with that id reduces to one.
    struct Action
    {
        std::function<void(const std::string& evt, const std::any& data)> call;
        const void* target = nullptr;
        int id = 0;
    };

    /// The single bus, made on first use.
    static EventDispatcher& Instance();

    /// Adds action to the listeners of evt.
    void AddListener(const std::string& evt, Action action);
    /// Removes the last added listener of evt with action's id; the entry goes when none is left.
    void RemoveListener(const std::string& evt, const Action& action);
    /// Removes every listener whose target is caller (a listener without one never matches): from every
    /// event when evt is empty (events left without listeners lose their entry), else from evt only
    /// (its entry stays).
    void RemoveAllListeners(const void* caller, std::string_view evt = {});
    /// Calls the listeners of evt in the order they were added.
    void Dispatch(const std::string& evt, const std::any& data = {});
    /// True when evt has an entry (tests and tools).
    bool HasEntry(const std::string& evt) const { return m_dict.count(evt) > 0; }

  private:
    std::map<std::string, std::vector<Action>, std::less<>> m_dict;
};

} // namespace TamselExtra
