#pragma once

#include <functional>
#include <utility>
#include <vector>

/// A saved value that announces every assignment. Only the value is written to files; listeners are not
/// (a value read back from a file has none). T is bool, int, int64_t or double in this game.
template <typename T> class EventNumber
{
  public:
    using Handler = std::function<void()>;

    explicit EventNumber(T value = T()) : value(value) {}

    /// The value.
    T Value() const { return value; }
    /// Assigns the value, then raises OnValueChanged (on every assignment, equal or not).
    void SetValue(T newValue)
    {
        value = newValue;
        // A copy, so that a handler may add or remove handlers.
        const std::vector<std::pair<int, Handler>> handlers = m_handlers;
        for (const auto& [id, handler] : handlers)
            if (handler)
                handler();
    }

    /// Adds a handler of OnValueChanged; returns its id for RemoveOnValueChanged.
    int AddOnValueChanged(Handler handler)
    {
        m_handlers.emplace_back(++m_nextId, std::move(handler));
        return m_nextId;
    }
    /// Removes a handler added by AddOnValueChanged; an unknown id is ignored.
    void RemoveOnValueChanged(int id)
    {
        std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    /// Number of handlers of OnValueChanged.
    size_t OnValueChangedCount() const { return m_handlers.size(); }

  private:
    T value;
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_nextId = 0;
};
