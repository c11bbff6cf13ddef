#pragma once

#include "core/binding/StaticDataProvider.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Static members of a type named in scene data.
class ScriptDataProvider : public StaticDataProvider
{
  public:
    /// The registered name of the type.
    std::string type;

    /// The registered type of that name, or null.
    const engine::TypeInfo* GetDataType() const override;

    static void RegisterFields(engine::TypeBuilder<ScriptDataProvider>& t);
};
