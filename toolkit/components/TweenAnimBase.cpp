#include "toolkit/components/TweenAnimBase.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"

namespace TamselExtra
{

void TweenAnimBase::RegisterFields(engine::TypeBuilder<TweenAnimBase>& t)
{
    t.Field("onStart", &TweenAnimBase::onStart);
    t.Field("onComplete", &TweenAnimBase::onComplete);
}

engine::TweenPtr TweenAnimBase::Tag(engine::TweenPtr tween, bool customEase)
{
    if (!tween)
        return tween;
    tween->SetId(TweenID()).SetUnscaledTime(realtime);
    if (customEase)
        tween->SetEase(easeCurve);
    // The tween may outlive the component (it is killed by id, but a callback may be queued): look the
    // component up by id.
    const uint64_t id = InstanceId();
    tween->OnStart(
        [id]
        {
            if (auto* self = dynamic_cast<TweenAnimBase*>(engine::Object::FindById(id)))
                self->onStart.Invoke();
        });
    tween->OnComplete(
        [id]
        {
            if (auto* self = dynamic_cast<TweenAnimBase*>(engine::Object::FindById(id)))
                self->onComplete.Invoke();
        });
    return tween;
}

void TweenAnimBase::KillTweens()
{
    engine::Tweens::Kill(TweenID());
}

} // namespace TamselExtra
