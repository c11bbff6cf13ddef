#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

/// One star: a lit and an unlit object.
class AStarView : public engine::Component
{
  public:
    /// Shows objOn when isOn, else objOff.
    void SetOn(bool isOn);
    /// A pulse: scale 1.2 in 0.2 s, then back to 1 in 0.2 s.
    void AnimateZoom();

    static void RegisterFields(engine::TypeBuilder<AStarView>& t);

    engine::Ref<engine::SceneObject> objOn;
    engine::Ref<engine::SceneObject> objOff;
};
