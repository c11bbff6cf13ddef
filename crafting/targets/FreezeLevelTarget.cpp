/*
 * Reports the hit first, then parents the ball to the target where it touched and stops its body
 * from moving.
 */
#include "crafting/targets/FreezeLevelTarget.h"

#include "crafting/testarea/BallView.h"
#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"

void FreezeLevelTarget::OnBallInteracted(BallView* ball)
{
    LevelTarget::OnBallInteracted(ball);
    ball->GetTransform()->SetParent(GetTransform(), true);
    if (engine::Rigidbody* body = ball->Rigidbody())
    {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetIsKinematic(true);
    }
}
