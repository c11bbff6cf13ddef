/*
 * Turns physics contacts with the ball into a single report. Trigger and collision contacts both
 * look for a BallView and pass it, or null, to OnInteracted, which lets a ball through to
 * OnBallInteracted until the target is affected. That step raises Cullback, to which ThrowTestArea
 * subscribes.
 */
#include "crafting/testarea/LevelTarget.h"

#include "crafting/testarea/BallView.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void LevelTarget::OnCreate()
{
    m_eventOnStart.Invoke();
}

BallView* LevelTarget::FindBall(engine::SceneObject* object)
{
    return object ? object->GetComponentInParent<BallView>(true) : nullptr;
}

void LevelTarget::OnTriggerEnter(engine::Collider& other)
{
    OnInteracted(FindBall(other.GetSceneObject()));
}

void LevelTarget::OnCollisionEnter(const engine::Collision& collision)
{
    engine::SceneObject* object = collision.sceneObject;
    // Falls back to the rigid body's object, then the collider's; with none of them FindBall
    // returns null.
    if (!object && collision.rigidbody)
        object = collision.rigidbody->GetSceneObject();
    if (!object && collision.collider)
        object = collision.collider->GetSceneObject();
    OnInteracted(FindBall(object));
}

void LevelTarget::OnInteracted(BallView* ball)
{
    if (ball && !m_isAffected)
        OnBallInteracted(ball);
}

void LevelTarget::OnBallInteracted(BallView* ball)
{
    (void)ball;
    // Set before the report, because the area's handler recomputes TotalStars, which may read
    // IsAffected. It also blocks a second report.
    m_isAffected = true;
    m_eventBallInteracted.Invoke();
    Cullback.Raise(static_cast<float>(m_starsAmount), m_isFinalAffected);
}

void LevelTarget::RegisterFields(engine::TypeBuilder<LevelTarget>& t)
{
    t.Field("m_starsAmount", &LevelTarget::m_starsAmount);
    t.Field("m_isFinalAffected", &LevelTarget::m_isFinalAffected);
    t.Field("m_eventOnStart", &LevelTarget::m_eventOnStart);
    t.Field("m_eventBallInteracted", &LevelTarget::m_eventBallInteracted);
    t.Field("m_isAffected", &LevelTarget::m_isAffected);
    t.Property("StarsAmount", &LevelTarget::StarsAmount);
    t.Property("IsAffected", &LevelTarget::IsAffected);
}
