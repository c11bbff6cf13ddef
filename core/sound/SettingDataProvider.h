#pragma once

#include "core/binding/StaticDataProvider.h"

namespace engine
{
template <typename T> class TypeBuilder;
}
namespace Velmar
{
class Settings;
}

/// Binding source of the stored settings: binders read the static properties of Velmar::Settings.
class SettingDataProvider : public StaticDataProvider
{
  public:
    /// The registered type of Velmar::Settings ("Settings").
    const engine::TypeInfo* GetDataType() const override;

    /// The static members of Velmar::Settings that bindings read, registered as "Settings".
    static void RegisterSettingsMembers(engine::TypeBuilder<Velmar::Settings>& t);
};
