#pragma once

#include "economy/world/ParameterSelector.h"
#include "engine/object/Component.h"

#include <string>
#include <vector>

namespace engine
{
class TypeInfo;
}

namespace Velmar
{

/// Names the parameter sets an inspector may browse; no behaviour while the game runs.
class ParameterViewer : public engine::Component
{
  public:
    static constexpr const char* FullName = "Velmar.ParameterViewer";

    /// One browsable set: its display name and its class.
    struct ParametersDef
    {
        std::string name;
        const engine::TypeInfo* type = nullptr;
    };

    ParameterSelector parameter;

    /// {"Global Parameters", Parameters}.
    static std::vector<ParametersDef> Definitions();

    static void RegisterFields(engine::TypeBuilder<ParameterViewer>& t);
};

} // namespace Velmar
