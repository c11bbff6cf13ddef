#pragma once

#include "core/binding/DataProviderBase.h"

/// Provides the global tuning asset. It never announces.
class GlobalConfigDataProvider : public DataProviderBase
{
  public:
    /// The registered type of GlobalConfig.
    const engine::TypeInfo* GetDataType() const override;
    /// GlobalConfig::Instance() (null when the asset is missing).
    engine::Value GetData() const override;
};
