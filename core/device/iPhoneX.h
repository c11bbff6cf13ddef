#pragma once

#include "engine/object/Component.h"

/// A notch marker that hides itself whenever it is enabled, so it is never seen.
class iPhoneX : public engine::Component
{
  public:
    /// Deactivates its own object.
    void Reset();

  protected:
    void OnEnable() override { Reset(); }
};
