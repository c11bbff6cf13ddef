#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasScaler.h"

/// Chooses the canvas scaler's width-or-height match by device class each time it is enabled.
class DynamicCanvas : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<DynamicCanvas>& t);

    engine::Ref<engine::CanvasScaler> canvasScaler;
    float iphoneMatch = 0.f;
    float ipadMatch = 1.f;

  protected:
    void OnEnable() override;
};
