/*
 * Runs the ad offer widget: OnEnable resets the buttons and starts up to two independent routines,
 * a countdown and the delayed reveal of the decline button. Button presses and the end of the
 * countdown all pass through Invoke, which drops them while interactable is false and otherwise
 * hands them to a receiver up the hierarchy and to passEvent. AnimateShow and AnimateHide wrap
 * this in scale tweens and share two flags with it: interactable gates the reports and animating
 * holds the countdown still.
 */
#include "toolkit/components/WatchAdsGroup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "toolkit/components/Pulser.h"
#include "toolkit/components/TextSetter.h"
#include "toolkit/helpers/ObjectExtensions.h"

#include <algorithm>

namespace TamselExtra
{
namespace
{
void SetActive(const engine::Ref<engine::SceneObject>& go, bool active)
{
    if (engine::SceneObject* o = go.Get())
        o->SetActive(active);
}

void SetScale(const engine::Ref<engine::SceneObject>& go, float s)
{
    if (engine::SceneObject* o = go.Get())
        o->GetTransform()->SetLocalScale(engine::Vector3::One() * s);
}

Pulser* PulserOf(const engine::Ref<engine::SceneObject>& go)
{
    return go ? go->GetComponent<Pulser>() : nullptr;
}
} // namespace

// The running state (routine handles, interactable, timerPaused, animating) is left out because it
// is set anew at run time.
void WatchAdsGroup::RegisterFields(engine::TypeBuilder<WatchAdsGroup>& t)
{
    t.Field("disableNoThanks", &WatchAdsGroup::disableNoThanks);
    t.Field("hasWatchTimer", &WatchAdsGroup::hasWatchTimer);
    t.Field("watchAdsBtn", &WatchAdsGroup::watchAdsBtn);
    t.Field("watchAdsText", &WatchAdsGroup::watchAdsText);
    t.Field("valueText", &WatchAdsGroup::valueText);
    t.Field("noThanksBtn", &WatchAdsGroup::noThanksBtn);
    t.Field("noThanksDelay", &WatchAdsGroup::noThanksDelay);
    t.Field("watchTimer", &WatchAdsGroup::watchTimer);
    t.Field("watchTimerGroup", &WatchAdsGroup::watchTimerGroup);
    t.Field("watchTimerProgressImg", &WatchAdsGroup::watchTimerProgressImg);
    t.Field("watchTimerProgressCounter", &WatchAdsGroup::watchTimerProgressCounter);
    t.Field("autoSend", &WatchAdsGroup::autoSend);
    t.Field("passEvent", &WatchAdsGroup::passEvent);
    t.Method("OnWatchAdsPressed", &WatchAdsGroup::OnWatchAdsPressed);
    t.Method("OnNoThanksPressed", &WatchAdsGroup::OnNoThanksPressed);
    t.Method("StartTimer", &WatchAdsGroup::StartTimer);
    t.Method("ClearTimer", &WatchAdsGroup::ClearTimer);
    t.Method("PauseTimer", &WatchAdsGroup::PauseTimer);
    t.Method("ResumeTimer", &WatchAdsGroup::ResumeTimer);
}

void WatchAdsGroup::OnEnable()
{
    interactable = true;
    SetActive(watchTimerGroup, hasWatchTimer);
    if (hasWatchTimer)
        StartTimer();
    SetActive(noThanksBtn, false);
    if (!disableNoThanks)
        noThanksWaitRoutine =
            ObjectExtensions::KRVAWait(this, noThanksDelay, false, [this] { SetActive(noThanksBtn, true); });
    // AnimateHide leaves the decline button at scale 0, so a group that is shown again needs it
    // back at full size.
    SetScale(watchAdsBtn, 1.f);
    SetScale(noThanksBtn, 1.f);
    if (engine::UiImage* img = watchTimerProgressImg.Get())
        img->SetFillAmount(1.f);
}

void WatchAdsGroup::StartTimer()
{
    timerPaused = false;
    StopRoutine(timerRoutine);
    timerRoutine = {};
    // There is nothing to count here, and a zero length would make Countdown divide by zero, so
    // the end is reported at once.
    if (watchTimer <= 0.f)
    {
        StopAllRoutines();
        Invoke(Event::TimerOver);
        return;
    }
    timerRoutine = StartRoutine(Countdown());
}

engine::Routine WatchAdsGroup::Countdown()
{
    float e = 0.f;
    while (e <= watchTimer)
    {
        // While held, frames pass without adding to e, so the countdown goes on from where it
        // stopped.
        if (timerPaused || animating)
        {
            co_await engine::WaitForNextFrame();
            continue;
        }
        if (engine::UiImage* img = watchTimerProgressImg.Get())
            img->SetFillAmount(1.f - e / watchTimer);
        if (TextSetter* counter = watchTimerProgressCounter.Get())
            counter->Set({std::max(watchTimer - e, 0.f)});
        if (e >= watchTimer)
            break;
        co_await engine::WaitForNextFrame();
        // The step is cut to the time left, so the last drawn frame shows an empty bar and 0: with
        // watchTimer 5 and e at 4.99, a frame of 0.016 adds only 0.01.
        e += std::min(engine::Time::DeltaTime(), watchTimer - e);
    }
    // The countdown cannot stop itself while it runs: the pending reveal is the other routine to end.
    StopRoutine(noThanksWaitRoutine);
    noThanksWaitRoutine = {};
    // Cleared before the report, so a receiver that calls StartTimer does not stop this still
    // running routine, and the new handle is not overwritten.
    timerRoutine = {};
    Invoke(Event::TimerOver);
}

void WatchAdsGroup::ClearTimer()
{
    StopRoutine(timerRoutine);
    timerRoutine = {};
}

// Leaves the countdown running; an owner that wants it held while the ad plays has to call
// PauseTimer or ClearTimer.
void WatchAdsGroup::OnWatchAdsPressed()
{
    Invoke(Event::PressAds);
}

void WatchAdsGroup::OnNoThanksPressed()
{
    // Stopped first so that the countdown cannot report its own end after the offer was declined.
    ClearTimer();
    Invoke(Event::PressNoThanks);
}

void WatchAdsGroup::OnTimerOver()
{
    StopAllRoutines();
    Invoke(Event::TimerOver);
}

void WatchAdsGroup::Invoke(Event evt)
{
    if (!interactable)
        return;
    // The walk starts at this object and ends at the nearest one with a receiver; passEvent is
    // raised afterwards whether or not one was found.
    if (autoSend)
        for (engine::SceneObject* o = GetSceneObject(); o; o = o->Parent())
        {
            IReceiver* receiver = nullptr;
            for (const auto& c : o->Components())
                if ((receiver = dynamic_cast<IReceiver*>(c.get())))
                    break;
            if (receiver)
            {
                receiver->OnWatchAdsGroupEvent(*this, evt);
                break;
            }
        }
    passEvent.Invoke(static_cast<int>(evt));
}

engine::TweenPtr WatchAdsGroup::AnimateShow(std::function<void()> onComplete)
{
    animating = true;
    interactable = false;
    GetSceneObject()->SetActive(true);
    if (Pulser* p = PulserOf(watchAdsBtn))
        p->TurnOff(true);
    if (!watchAdsBtn)
        return nullptr;
    // Set after the activation above, because OnEnable puts the button back to full scale.
    SetScale(watchAdsBtn, 0.f);
    const uint64_t id = InstanceId();
    engine::TweenPtr tween = engine::Tweens::Scale(watchAdsBtn->GetTransform(), 1.f, 0.45f);
    tween->SetEase(engine::Ease::OutBack)
        .OnComplete(
            [id, onComplete]
            {
                // The component may be destroyed while the tween plays, so it is looked up again
                // by id; if it is gone, onComplete is not called either.
                auto* self = dynamic_cast<WatchAdsGroup*>(engine::Object::FindById(id));
                if (!self)
                    return;
                self->interactable = true;
                self->animating = false;
                if (Pulser* p = PulserOf(self->watchAdsBtn))
                    p->TurnOn();
                if (onComplete)
                    onComplete();
            });
    return tween;
}

engine::TweenPtr WatchAdsGroup::AnimateHide(std::function<void()> onComplete)
{
    animating = true;
    interactable = false;
    // Ends the countdown and the pending reveal, so neither acts during the shrink.
    StopAllRoutines();
    if (Pulser* p = PulserOf(watchAdsBtn))
        p->TurnOff(true);
    // Shorter than the 0.45 seconds of the watch button, whose completion deactivates the whole
    // group.
    if (engine::SceneObject* no = noThanksBtn.Get())
        engine::Tweens::Scale(no->GetTransform(), 0.f, 0.25f)->SetEase(engine::Ease::InBack);
    if (!watchAdsBtn)
        return nullptr;
    const uint64_t id = InstanceId();
    engine::TweenPtr tween = engine::Tweens::Scale(watchAdsBtn->GetTransform(), 0.f, 0.45f);
    tween->SetEase(engine::Ease::InBack)
        .OnComplete(
            [id, onComplete]
            {
                auto* self = dynamic_cast<WatchAdsGroup*>(engine::Object::FindById(id));
                if (!self)
                    return;
                self->animating = false;
                self->GetSceneObject()->SetActive(false);
                SetScale(self->watchAdsBtn, 1.f);
                if (Pulser* p = PulserOf(self->watchAdsBtn))
                    p->TurnOn();
                if (onComplete)
                    onComplete();
            });
    return tween;
}

} // namespace TamselExtra
