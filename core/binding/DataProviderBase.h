#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "engine/object/Component.h"

#include <string>
#include <utility>
#include <vector>

/// A provider component with one change announcement and the single filter "default"; the providers
/// differ only in their data and in when (if ever) they announce.
class DataProviderBase : public engine::Component, public IDataProvider
{
  public:
    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    /// {"default"}.
    std::vector<std::string> BindingFilters() const override { return {"default"}; }

  protected:
    DataChangedEvent m_changed;
};
