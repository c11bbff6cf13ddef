#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

/// Walks a decorative character to its waypoint and back forever (3 s each way), telling its animator
/// which way it faces.
class MoveController : public engine::Component
{
  public:
    static constexpr float LegSeconds = 3.f;

    static void RegisterFields(engine::TypeBuilder<MoveController>& t);

    engine::Ref<engine::SceneObject> m_waypoint;
    engine::Ref<engine::Animator> m_animator;

  protected:
    void OnStart() override;

  private:
    void Trigger(const char* name);
};
