#pragma once

#include "core/binding/StaticDataProvider.h"

/// A class without members: the data type of ConstantDataProvider, whose bindings read only their
/// converter's defaults.
class Constants
{
};

/// A provider whose data type is Constants.
class ConstantDataProvider : public StaticDataProvider
{
  public:
    /// The registered type of Constants.
    const engine::TypeInfo* GetDataType() const override;
};
