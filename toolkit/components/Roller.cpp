/*
 * Runs a repeating tween that turns the transform by a step and then rests, and can put the
 * starting rotation back. Begin records the local angles before it builds the sequence, and Revert
 * writes that record back.
 */
#include "toolkit/components/Roller.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"

namespace TamselExtra
{

void Roller::RegisterFields(engine::TypeBuilder<Roller>& t)
{
    t.Field("angle", &Roller::angle);
    t.Field("singleDuration", &Roller::singleDuration);
    t.Field("interval", &Roller::interval);
    t.Field("loopCount", &Roller::loopCount);
    t.Field("ease", &Roller::ease);
}

void Roller::Begin()
{
    engine::Transform* tr = Trans();
    cachedEul = tr->LocalEulerAngles();
    KillTweens();
    if (!IsActiveAndEnabled())
        return;
    engine::TweenPtr turn = engine::Tweens::LocalRotate(tr, angle, singleDuration, engine::RotateMode::Fast);
    turn->SetRelative(true).SetEase(ease);
    std::shared_ptr<engine::Sequence> seq = engine::Tweens::NewSequence();
    seq->Append(turn).AppendInterval(interval);
    // From 0 with a z angle of 90, the cycles end at 90, 180 and 270, since an incremental loop
    // starts where the last one ended.
    seq->SetLoops(loopCount, engine::LoopType::Incremental);
    Tag(seq, false);
}

void Roller::Revert()
{
    // A tween left running would overwrite the angles restored below.
    KillTweens();
    Trans()->SetLocalEulerAngles(cachedEul);
}

} // namespace TamselExtra
