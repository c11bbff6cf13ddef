#pragma once

#include "engine/object/Component.h"

/// Marks an object that the build preparation deactivates.
class DisableForBuild : public engine::Component
{
  public:
    /// Deactivates this object.
    void PrepareForBuild();
};
