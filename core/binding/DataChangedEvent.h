#pragma once

#include "core/binding/IDataProvider.h"

#include <vector>

/// The multicast change announcement a provider holds: plain add and remove; a handler removed while
/// the announcement runs is not called afterwards.
class DataChangedEvent
{
  public:
    /// Adds a handler; returns its id.
    int Add(IDataProvider::DataChangedHandler handler);
    /// Removes a handler by id; unknown ids are ignored.
    void Remove(int id);
    /// Calls every handler in the order added.
    void Invoke(IDataProvider* provider, int flags, const engine::Value& data) const;
    /// Number of handlers.
    size_t Count() const { return m_handlers.size(); }

  private:
    struct Entry
    {
        int id;
        IDataProvider::DataChangedHandler handler;
    };
    std::vector<Entry> m_handlers;
    int m_nextId = 1;
};
