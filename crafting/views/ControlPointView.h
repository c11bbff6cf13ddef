#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Ray.h"
#include "engine/object/Component.h"

/// The cursor on the model's surface where the tools work.
class ControlPointView : public engine::Component
{
  public:
    /// Casts the ray against the current model: on a hit the cursor moves there and faces along the
    /// normal (when there is one); a miss leaves it.
    void SetRay(const engine::Ray& ray);
    void SetActive(bool active);

    static void RegisterFields(engine::TypeBuilder<ControlPointView>& t);
};
