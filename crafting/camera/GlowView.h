#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

/// The halo around the level's model: it follows its target's position and scale and faces the game
/// camera.
class GlowView : public engine::Component
{
  public:
    /// Stores the target and shows the glow.
    void SetTarget(engine::Transform* target);
    void Hide();
    /// The inner visual's active state (the debug screen switches it).
    bool EnableView() const;
    void SetEnableView(bool enable);

    static void RegisterFields(engine::TypeBuilder<GlowView>& t);

    engine::Ref<engine::SceneObject> view;
    engine::Ref<engine::Transform> target;

  protected:
    void OnLateUpdate() override;
};
