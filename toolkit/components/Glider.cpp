/*
 * Begin stores the local position before it starts the tween, and Revert kills the tween and
 * restores that position.
 */
#include "toolkit/components/Glider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"

namespace TamselExtra
{

void Glider::RegisterFields(engine::TypeBuilder<Glider>& t)
{
    t.Field("offset", &Glider::offset);
    t.Field("from", &Glider::from);
    t.Field("relative", &Glider::relative);
    t.Field("time", &Glider::time);
    t.Field("delay", &Glider::delay);
}

void Glider::Begin()
{
    KillTweens();
    engine::Transform* tr = Trans();
    const engine::Vector3 p = tr->LocalPosition();
    cachedPos = p;
    // From (1,0,0) with offset (0,2,0), the point is (1,2,0) when relative, else (0,2,0).
    const engine::Vector3 o = relative ? p + offset : offset;
    // This jump is immediate; the delay holds back only the glide.
    if (from)
        tr->SetLocalPosition(o);
    Tag(engine::Tweens::LocalMove(tr, from ? p : o, time))->SetDelay(delay);
}

void Glider::Revert()
{
    KillTweens();
    if (cachedPos)
        Trans()->SetLocalPosition(*cachedPos);
}

} // namespace TamselExtra
