#pragma once

#include "core/binding/DataChangedEvent.h"
#include "core/binding/IDataProvider.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Provides a referenced object. It never announces.
class ObjectDataProvider : public engine::Component, public IDataProvider
{
  public:
    /// The object provided.
    engine::Ref<engine::Object> Data;

    int SubscribeDataChanged(DataChangedHandler handler) override
    {
        return m_changed.Add(std::move(handler));
    }
    void UnsubscribeDataChanged(int id) override { m_changed.Remove(id); }
    /// The registered run-time type of Data, or null without one.
    const engine::TypeInfo* GetDataType() const override;
    /// Data (null when unset or destroyed).
    engine::Value GetData() const override;
    /// {"default"}.
    std::vector<std::string> BindingFilters() const override { return {"default"}; }

    static void RegisterFields(engine::TypeBuilder<ObjectDataProvider>& t);

  private:
    DataChangedEvent m_changed;
};
