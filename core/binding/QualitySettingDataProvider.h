#pragma once

#include "core/binding/StaticDataProvider.h"

/// Static members of the engine's quality settings, registered as "QualitySettings".
class QualitySettingDataProvider : public StaticDataProvider
{
  public:
    /// The registered type "QualitySettings"; null while the engine registers none.
    const engine::TypeInfo* GetDataType() const override;
};
