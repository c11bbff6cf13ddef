#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Ray.h"
#include "engine/motion/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// A crafting tool shown in its step (the hammer and the sandpaper; the spray derives from it). The
/// step machine glides it onto the model along the camera ray and runs its animation while the player
/// drags; the animation's strike event calls InvokeOnHit, which raises OnHit with the tool's ray.
class ToolView : public engine::Component
{
  public:
    void Show();
    void Hide();
    void SetActive(bool active);

    /// The animator's "Speed" parameter (1 while dragging, 0 otherwise); 0 without an animator.
    float AnimSpeed() const;
    void SetAnimSpeed(float speed);

    /// Casts the ray against the current model; on a hit the tool moves toward the hit point and turns
    /// toward the inverted normal, all the way when moveImediately, else 30 % of the way. A miss leaves it.
    void SetRay(const engine::Ray& ray, bool moveImediately);

    /// Bound to the strike frame of the tool's animation: while CanWork, raises OnHit with the ray from
    /// just behind the tool along its facing.
    void InvokeOnHit();

    bool CanWork() const { return m_canWork; }
    void SetCanWork(bool canWork) { m_canWork = canWork; }
    void EnableWork() { m_canWork = true; }
    void DisableWork() { m_canWork = false; }

    static void RegisterFields(engine::TypeBuilder<ToolView>& t);

    engine::Ref<engine::Animator> anim;
    /// Raised by InvokeOnHit; add and remove through its tokens.
    engine::MulticastEvent<const engine::Ray&> OnHit;

  private:
    bool m_canWork = false;
};
