#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// A spline's companion component; it does nothing at run time.
class BezierSplinesExtension : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<BezierSplinesExtension>& t);
};
