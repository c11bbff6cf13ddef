#pragma once

#include "services/remote_config/Disposable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// A bool whose changes can be watched: SetValue notifies the subscribers only when the value changes.
/// A subscription skips the current value and hears every later change until it is disposed. Main
/// thread.
class ObservableBool
{
  public:
    explicit ObservableBool(bool value = false) : m_value(value) {}

    bool Value() const { return m_value; }
    /// Stores the value; a change notifies the subscribers in subscription order.
    void SetValue(bool value);
    /// Hears the next changes (not the current value).
    Disposable SubscribeToChanges(std::function<void(bool)> handler);
    /// Number of live subscriptions.
    size_t SubscriberCount() const { return m_handlers->size(); }

  private:
    bool m_value;
    std::shared_ptr<std::vector<std::pair<uint64_t, std::function<void(bool)>>>> m_handlers =
        std::make_shared<std::vector<std::pair<uint64_t, std::function<void(bool)>>>>();
    uint64_t m_nextToken = 1;
};
