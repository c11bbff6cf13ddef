#pragma once

#include "toolkit/collections/GUIDImplementation.h"
#include "toolkit/collections/NameIDImplementation.h"

#include <vector>

namespace TamselExtra
{

/// The toolkit's constants.
class AppConsts
{
  public:
    /// Content path of the launcher scene.
    static constexpr const char* StartScenePath = "Scenes/Launcher.json";
    /// Identifier adapters; created empty and filled by nothing in the running game.
    static std::vector<GUIDImplementation<>*>& GUIDImplementations();
    static std::vector<NameIDImplementation<>*>& NameIDImplementations();
};

} // namespace TamselExtra
