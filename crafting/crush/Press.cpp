/*
 * Turns drag events into press movement and looks for something to break after each step. The
 * subscription lasts while the component is enabled, but m_needHandleInput decides whether a drag
 * has any effect. The first successful crush clears that flag and hands the transform over to a
 * tween, and nothing here sets it again.
 */
#include "crafting/crush/Press.h"

#include "crafting/crush/CrashableObject.h"
#include "crafting/input/InputController.h"
#include "engine/core/Console.h"
#include "engine/math/Ray.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

void Press::OnEnable()
{
    if (InputController* input = m_inputController.Get())
    {
        const engine::Ref<Press> self(this);
        m_dragToken = input->SubscribeInputDrag(
            [self]
            {
                if (Press* press = self.Get())
                    press->OnInputHandled();
            });
        m_subscribed = true;
    }
}

void Press::OnDisable()
{
    // The token is valid only if OnEnable found an input controller.
    if (InputController* input = m_inputController.Get(); input && m_subscribed)
        input->UnsubscribeInputDrag(m_dragToken);
    m_subscribed = false;
}

void Press::OnInputHandled()
{
    if (!m_needHandleInput)
        return;
    const InputController* input = m_inputController.Get();
    if (!input)
        return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 direction = input->Direction();
    // With weights (0, 1, 0), a delta of 0.1 and a direction y of -3, the press goes down by 0.3.
    engine::Vector3 position = t->Position() + engine::Vector3(m_movingDirections.x * direction.x,
                                                               m_movingDirections.y * direction.y,
                                                               m_movingDirections.z * direction.z) *
                                                   m_movingDelta;
    // Clamped before the probe, which therefore starts from the height the press really takes.
    position.y = std::clamp(position.y, m_minYPos, m_maxYPos);
    t->SetPosition(position);

    // A zero direction cannot be normalized; the press then moves without ever crushing.
    if (m_raycastDirection.SqrMagnitude() <= 0.f)
        return;
    engine::RaycastHit hit;
    // The offset is subtracted, so a positive y starts the probe below the press.
    const engine::Ray probe(position - m_raycastOffset, m_raycastDirection.Normalized());
    if (!engine::Physics::Raycast(probe, hit, m_raycastLength, m_rayastLayer))
        return;
    // Looks up through the parents because the collider may sit on a child of the breakable
    // object.
    CrashableObject* crashable =
        hit.collider ? hit.collider->GetSceneObject()->GetComponentInParent<CrashableObject>() : nullptr;
    if (!crashable)
    {
        // Only a crush ends the pressing: anything else under the probe is a layout fault, and the press
        // keeps following the finger.
        if (!m_loggedMiss)
            engine::Console::LogWarning(
                "Press: the probe hit '" +
                (hit.collider ? hit.collider->GetSceneObject()->Name() : std::string()) +
                "', which cannot be crushed");
        // The probe runs on every drag, so without this flag the same warning would flood the log.
        m_loggedMiss = true;
        return;
    }
    crashable->Crush(hit.point, input->Force());
    Retreat();
}

void Press::Retreat()
{
    // Cleared before the tween starts, or further drags would fight it over the position.
    m_needHandleInput = false;
    engine::Transform* t = GetTransform();
    // Weights (0, 1, 0) and a distance of 2 send the press 2 units up from where it struck. The
    // height clamp does not apply here.
    engine::TweenPtr tween =
        engine::Tweens::Move(t, t->Position() + m_movingDirections * m_movingDistance, m_moveAnimationTime);
    // An empty curve leaves the tween its default ease.
    if (m_movingAnimationCurve.KeyCount() > 0)
        tween->SetEase(m_movingAnimationCurve);
}

void Press::RegisterFields(engine::TypeBuilder<Press>& t)
{
    t.Field("m_inputController", &Press::m_inputController);
    t.Field("m_movingDirections", &Press::m_movingDirections);
    t.Field("m_movingDelta", &Press::m_movingDelta);
    t.Field("m_maxYPos", &Press::m_maxYPos);
    t.Field("m_minYPos", &Press::m_minYPos);
    t.Field("m_movingAnimationCurve", &Press::m_movingAnimationCurve);
    t.Field("m_moveAnimationTime", &Press::m_moveAnimationTime);
    t.Field("m_movingDistance", &Press::m_movingDistance);
    t.Field("m_raycastOffset", &Press::m_raycastOffset);
    t.Field("m_raycastDirection", &Press::m_raycastDirection);
    t.Field("m_raycastLength", &Press::m_raycastLength);
    t.Field("m_rayastLayer", &Press::m_rayastLayer);
    t.Field("m_needHandleInput", &Press::m_needHandleInput);
}
