#pragma once

#include "core/binding/DataProviderBase.h"

/// A provider without data: its bindings read static members of GetDataType(). It never announces.
class StaticDataProvider : public DataProviderBase
{
  public:
    /// The null value: bindings read static members.
    engine::Value GetData() const override { return {}; }
    const engine::TypeInfo* GetDataType() const override = 0;
};
