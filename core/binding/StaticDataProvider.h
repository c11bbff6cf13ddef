#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "engine/object/Component.h"

/// A provider without data: its bindings read static members of GetDataType(). It never announces.
class StaticDataProvider : public engine::Component, public IDataProvider
{
  public:
    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    /// The null value: bindings read static members.
    engine::Value GetData() const override { return {}; }
    /// {"default"}.
    std::vector<std::string> BindingFilters() const override { return {"default"}; }
    const engine::TypeInfo* GetDataType() const override = 0;

  protected:
    DataChangedEvent m_changed;
};
