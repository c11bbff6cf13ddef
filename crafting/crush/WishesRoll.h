#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

#include <functional>

/// The wish paper of the fortune cookie: once the cookie breaks it flies up before the camera and
/// unrolls; a tap on it is the level's end.
class WishesRoll : public engine::Component
{
  public:
    using Callback = std::function<void()>;

    /// The animator trigger that unrolls the paper.
    static int EnrollTriggerId();

    /// Flies to the camera, then confetti and the unrolling.
    void Enroll();
    /// The paper was tapped.
    void OnClicked();
    /// The flight: after m_delayBeforeStar seconds, moves to TargetPosition and turns to
    /// m_targetRotation together in m_animationTime seconds; then onComplete (when given).
    void MoveToCamera(Callback onComplete);
    /// Where the flight ends: the camera's position plus (offset x, forward y x offset y, forward z x
    /// offset z).
    engine::Vector3 TargetPosition() const;

    engine::MulticastEvent<>& EventRollClicked() { return m_eventRollClicked; }

    static void RegisterFields(engine::TypeBuilder<WishesRoll>& t);

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Camera> m_camera;
    engine::Vector3 m_targetRotation;
    engine::Vector3 m_cameraOffset;
    float m_animationTime = 1.f;
    float m_delayBeforeStar = 1.f;
    engine::AnimationCurve m_animationCurve;

  private:
    engine::MulticastEvent<> m_eventRollClicked;
};
