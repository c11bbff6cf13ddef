/*
 * Builds one endless tween sequence at start: a linear move to the waypoint, an animator trigger,
 * the move back, and a second trigger. Both end points are read once in OnStart, so moving the
 * waypoint later does not change the path.
 */
#include "screens/layout/MoveController.h"

#include "engine/core/Console.h"
#include "engine/motion/Easing.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"

// Does nothing without an animator; the walk itself goes on.
void MoveController::Trigger(const char* name)
{
    if (engine::Animator* animator = m_animator.Get())
        animator->SetTrigger(name);
}

void MoveController::OnStart()
{
    const engine::SceneObject* waypoint = m_waypoint.Get();
    if (!waypoint)
    {
        engine::Console::LogError("MoveController on '" + GetSceneObject()->Name() +
                                  "': m_waypoint is not set");
        return;
    }
    engine::Transform* transform = GetTransform();
    // Taken before any tween runs, as it is the target of the way back.
    const engine::Vector3 start = transform->Position();
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::Tweens::Move(transform, waypoint->GetTransform()->Position(), LegSeconds)
                         ->SetEase(engine::Ease::Linear)
                         .shared_from_this());
    // Fires on arrival at the waypoint, so the new animation begins together with the return leg.
    sequence->AppendCallback([this] { Trigger("MoveToRight"); });
    sequence->Append(
        engine::Tweens::Move(transform, start, LegSeconds)->SetEase(engine::Ease::Linear).shared_from_this());
    sequence->AppendCallback([this] { Trigger("MoveToLeft"); });
    // Each round ends at the start position, so restarting causes no jump; one round lasts 3 + 3 =
    // 6 s.
    sequence->SetLoops(-1, engine::LoopType::Restart).SetTarget(this);
}

void MoveController::RegisterFields(engine::TypeBuilder<MoveController>& t)
{
    t.Field("m_waypoint", &MoveController::m_waypoint);
    t.Field("m_animator", &MoveController::m_animator);
}
