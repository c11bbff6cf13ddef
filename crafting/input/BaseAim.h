#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

/// Shows the player where a throw will go while the finger is held.
class BaseAim : public engine::Component
{
  public:
    /// Deactivates the aim's object.
    virtual void Hide();
    /// Activates the aim's object; the kinds place themselves first.
    virtual void Show(const engine::Vector3& from, const engine::Vector3& direction, float forceFactor,
                      float multiplier);

    static void RegisterFields(engine::TypeBuilder<BaseAim>& t);
};
