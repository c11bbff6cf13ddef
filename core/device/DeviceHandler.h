#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "screens/layout/Padinator.h"

/// Reports a device condition as a scene event at its first frame.
class DeviceHandler : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<DeviceHandler>& t);

    Padinator::ConditionInfo condition;
    engine::SceneEvent<bool> action;

  protected:
    void OnStart() override;
};
