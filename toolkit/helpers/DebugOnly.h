#pragma once

#include "engine/object/Component.h"

namespace TamselExtra
{

/// Its object exists only in the editor and in debug builds: in a release build it is removed as soon
/// as this component is created.
class DebugOnly : public engine::Component
{
  public:
    /// Whether the object may stay: the editor or a debug build.
    static bool Allowed();

  protected:
    void OnCreate() override;
};

} // namespace TamselExtra
