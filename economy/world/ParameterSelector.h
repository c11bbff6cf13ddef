#pragma once

#include "economy/parameters/IParameter.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

/// Names one node of the current world's global set (a record kept inside its owner).
struct ParameterSelector
{
    static constexpr const char* FullName = "Velmar.ParameterSelector";

    /// The node's name (set in content).
    std::string name;

    /// The node of that name in World::Current()'s set; null when there is no world, it has not
    /// woken yet, or the name is absent.
    ParameterPtr Parameter() const;

    static void RegisterFields(engine::TypeBuilder<ParameterSelector>& t);
};

} // namespace Velmar
