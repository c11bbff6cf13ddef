#pragma once

#include "core/binding/DataProviderBase.h"
#include "engine/object/Ref.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Provides a referenced object. It never announces.
class ObjectDataProvider : public DataProviderBase
{
  public:
    /// The object provided.
    engine::Ref<engine::Object> Data;

    /// The registered run-time type of Data, or null without one.
    const engine::TypeInfo* GetDataType() const override;
    /// Data (null when unset or destroyed).
    engine::Value GetData() const override;

    static void RegisterFields(engine::TypeBuilder<ObjectDataProvider>& t);
};
