/*
 * Plays a scale-in tween: Begin remembers the current scale as the goal and starts from a smaller
 * or larger uniform one, and Revert puts the remembered scale back.
 */
#include "toolkit/components/Zoomer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"

namespace TamselExtra
{

void Zoomer::RegisterFields(engine::TypeBuilder<Zoomer>& t)
{
    t.Field("time", &Zoomer::time);
    t.Field("delay", &Zoomer::delay);
    t.Field("from", &Zoomer::from);
}

void Zoomer::Begin()
{
    KillTweens();
    engine::Transform* tr = Trans();
    const engine::Vector3 s = tr->LocalScale();
    cachedScale = s;
    tr->SetLocalScale(engine::Vector3::One() * from);
    Tag(engine::Tweens::Scale(tr, s, time))->SetDelay(delay);
}

void Zoomer::Revert()
{
    KillTweens();
    // Empty until Begin has run, so an earlier Revert leaves the scale alone.
    if (cachedScale)
        Trans()->SetLocalScale(*cachedScale);
}

} // namespace TamselExtra
