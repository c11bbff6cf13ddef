#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "engine/object/Component.h"

/// Provides the global tuning asset. It never announces.
class GlobalConfigDataProvider : public engine::Component, public IDataProvider
{
  public:
    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    /// The registered type of GlobalConfig.
    const engine::TypeInfo* GetDataType() const override;
    /// GlobalConfig::Instance() (null when the asset is missing).
    engine::Value GetData() const override;
    /// {"default"}.
    std::vector<std::string> BindingFilters() const override { return {"default"}; }

  private:
    DataChangedEvent m_changed;
};
