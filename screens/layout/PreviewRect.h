#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// The rotatable preview frame of the in-level screen.
class PreviewRect : public engine::Component
{
  public:
    /// Local rotation (0, 0, angle) in degrees.
    void SetRotation(float angle);

    static void RegisterFields(engine::TypeBuilder<PreviewRect>& t);
};
