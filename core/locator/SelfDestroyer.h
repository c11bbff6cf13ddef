#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// Destroys its own object at its first frame when asked to, or on Destroy().
class SelfDestroyer : public engine::Component
{
  public:
    /// Destroys this component's object (at the end of the frame).
    void Destroy();

    static void RegisterFields(engine::TypeBuilder<SelfDestroyer>& t);

    bool destroyOnStart = false;

  protected:
    void OnStart() override;
};
