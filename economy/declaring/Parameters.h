#pragma once

#include "economy/declaring/BaseParameters.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace Velmar
{

/// The global set the world owns: "VideoGoldMultiplier" = 1, "VideoSpeedMultiplier" = 1 and
/// "CostReducer" = 0, all settable Parameters, in this order.
class Parameters : public BaseParameters
{
  public:
    static constexpr const char* FullName = "Velmar.Parameters";
    /// The set's display name.
    static constexpr const char* Name = "Global Parameters";

    static DeclarationList Declarations();
    const char* ClassName() const override { return FullName; }

    static void RegisterFields(engine::TypeBuilder<Parameters>& t);
};

} // namespace Velmar
