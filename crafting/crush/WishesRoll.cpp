/*
 * Brings the wish paper in front of the camera, then celebrates and plays its unrolling. Enroll
 * starts the flight, and its callback shows the confetti and fires the animator trigger once the
 * sequence completes. Clicks are only passed on as an event, which CrushTestArea uses to end the
 * level.
 */
#include "crafting/crush/WishesRoll.h"

#include "crafting/flow/LevelScreens.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"
#include "screens/effects/PopupFx.h"

int WishesRoll::EnrollTriggerId()
{
    // Hashed once, on the first call, and reused afterwards.
    static const int id = engine::Animator::StringToHash("Enroll");
    return id;
}

void WishesRoll::Enroll()
{
    const engine::Ref<WishesRoll> self(this);
    MoveToCamera(
        [self]
        {
            // The callback runs after the delay and the flight, by which time the paper may be
            // gone.
            WishesRoll* roll = self.Get();
            if (!roll)
                return;
            if (PopupFx* fx = crafting::LevelScreen<PopupFx>())
                fx->ShowConfetti(nullptr);
            if (engine::Animator* animator = roll->m_animator.Get())
                animator->SetTrigger(EnrollTriggerId());
        });
}

void WishesRoll::OnClicked()
{
    m_eventRollClicked.Raise();
}

engine::Vector3 WishesRoll::TargetPosition() const
{
    const engine::Camera* camera = m_camera ? m_camera.Get() : engine::Camera::Main();
    // With no camera the paper stays in place and only turns.
    if (!camera)
        return GetTransform()->Position();
    const engine::Transform* t = camera->GetTransform();
    const engine::Vector3 forward = t->Forward();
    // The x offset is along the world axis, while y and z are scaled by the camera's forward
    // vector. Looking along +z, an offset of (0.1, 5, 2) adds (0.1, 0, 2).
    return t->Position() +
           engine::Vector3(m_cameraOffset.x, forward.y * m_cameraOffset.y, forward.z * m_cameraOffset.z);
}

void WishesRoll::MoveToCamera(Callback onComplete)
{
    engine::Transform* t = GetTransform();
    // The target is computed once, so later camera movement is not followed.
    engine::TweenPtr move = engine::Tweens::Move(t, TargetPosition(), m_animationTime);
    engine::TweenPtr turn = engine::Tweens::Rotate(t, m_targetRotation, m_animationTime);
    if (m_animationCurve.KeyCount() > 0)
    {
        move->SetEase(m_animationCurve);
        turn->SetEase(m_animationCurve);
    }
    auto sequence = engine::Tweens::NewSequence();
    // The turn is joined to the move, so both start after the delay and last m_animationTime.
    sequence->AppendInterval(m_delayBeforeStar).Append(move).Join(turn);
    sequence->SetTarget(this);
    if (onComplete)
        sequence->OnComplete(std::move(onComplete));
}

void WishesRoll::RegisterFields(engine::TypeBuilder<WishesRoll>& t)
{
    t.Field("m_animator", &WishesRoll::m_animator);
    t.Field("m_camera", &WishesRoll::m_camera);
    t.Field("m_targetRotation", &WishesRoll::m_targetRotation);
    t.Field("m_cameraOffset", &WishesRoll::m_cameraOffset);
    t.Field("m_animationTime", &WishesRoll::m_animationTime);
    t.Field("m_delayBeforeStar", &WishesRoll::m_delayBeforeStar);
    t.Field("m_animationCurve", &WishesRoll::m_animationCurve);
    t.Method("Enroll", &WishesRoll::Enroll);
    t.Method("OnClicked", &WishesRoll::OnClicked);
}
