/*
 * Drives one popup through its phases and sends each of them through the ListenerWrapper. Show
 * activates the object and starts the animation a frame later; Pause and Dismiss share
 * AnimateDismiss, which waits and then deactivates. Delayed steps hold a Ref to the popup and
 * check it first, since the popup may be destroyed while they wait. The popup knows nothing of the
 * stack: a container that attaches itself as listener does the stacking from the phases it
 * receives.
 */
#include "screens/stacked/Popup.h"

#include "core/utils/Extensions.h"
#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "screens/stacked/AbstractPopupController.h"

#include <utility>

namespace Velmar
{

namespace
{

// The parameters are taken by value because the coroutine outlives the call; a reference to the
// caller's function would dangle after the wait.
engine::Routine WaitRealtimeThen(float seconds, std::function<void()> then)
{
    co_await engine::WaitForSecondsRealtime(seconds);
    if (then)
        then();
}

} // namespace

IPopupListener* Popup::ListenerWrapper::Second() const
{
    // The listener is a scene component (the container); a gone one must not be called.
    return m_second && m_secondOwner.Get() ? m_second : nullptr;
}

void Popup::ListenerWrapper::SetSecond(IPopupListener* listener)
{
    // The raw pointer is what gets called, and the Ref tells whether its object still exists. A
    // listener that is not an engine::Object cannot be watched that way, so it is dropped.
    m_second = listener;
    m_secondOwner = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(listener));
    if (listener && !m_secondOwner.Get())
        m_second = nullptr;
}

void Popup::ListenerWrapper::OnBeginShow(Popup* popup, const engine::Value& data, bool animated)
{
    first->OnBeginShow(data, animated);
    // The listener is looked up after the popup's own hook has run, so a hook that changes or
    // clears it already affects this phase. The other phases work the same way.
    if (IPopupListener* s = Second())
        s->OnBeginShow(popup, data, animated);
}

void Popup::ListenerWrapper::OnShown(Popup* popup)
{
    first->OnShown();
    if (IPopupListener* s = Second())
        s->OnShown(popup);
}

void Popup::ListenerWrapper::OnBeginDismiss(Popup* popup, bool animated, float seconds)
{
    first->OnBeginDismiss(animated, seconds);
    if (IPopupListener* s = Second())
        s->OnBeginDismiss(popup, animated, seconds);
}

void Popup::ListenerWrapper::OnDismissed(Popup* popup)
{
    first->OnDismissed();
    if (IPopupListener* s = Second())
        s->OnDismissed(popup);
}

void Popup::ListenerWrapper::OnPaused(Popup* popup)
{
    first->OnPaused();
    if (IPopupListener* s = Second())
        s->OnPaused(popup);
}

void Popup::ListenerWrapper::OnResumed(Popup* popup)
{
    first->OnResumed();
    if (IPopupListener* s = Second())
        s->OnResumed(popup);
}

void Popup::ListenerWrapper::OnResumedActive(Popup* popup)
{
    first->OnResumedActive();
    if (IPopupListener* s = Second())
        s->OnResumedActive(popup);
}

void Popup::OnBeginShow(const engine::Value& data, bool animated)
{
    (void)data;
    (void)animated;
}

void Popup::OnBeginDismiss(bool animated, float seconds)
{
    (void)animated;
    (void)seconds;
}

Popup::ListenerWrapper& Popup::Wrapper()
{
    if (!m_listenerWrapper)
        m_listenerWrapper = std::make_unique<ListenerWrapper>(this);
    return *m_listenerWrapper;
}

IPopupListener* Popup::Listener() const
{
    // Does not create the wrapper, so a popup without one simply has no listener.
    return m_listenerWrapper ? m_listenerWrapper->Second() : nullptr;
}

void Popup::SetListener(IPopupListener* listener)
{
    Wrapper().SetSecond(listener);
}

void Popup::Show(const engine::Value& data, bool animated)
{
    // Scaled to zero before activation, or the popup would be visible at its old size during the
    // frame before AnimateShow starts.
    if (animated)
        GetTransform()->SetLocalScale(engine::Vector3::Zero());
    GetSceneObject()->SetActive(true);
    // Raised within the call to Show, unlike OnShown, which comes in a later frame even without
    // animation.
    Wrapper().OnBeginShow(this, data, animated);
    const engine::Ref<Popup> self(this);
    Extensions::WaitForNextFrame(this,
                                 [self, animated]
                                 {
                                     if (Popup* p = self.Get())
                                         p->ContinueShow(animated);
                                 });
}

void Popup::ContinueShow(bool animated)
{
    const engine::Ref<Popup> self(this);
    if (!animated)
    {
        Wrapper().OnShown(this);
        return;
    }
    AnimateShow(duration,
                [self]
                {
                    if (Popup* p = self.Get())
                        p->Wrapper().OnShown(p);
                });
}

void Popup::AnimateShow(float seconds, std::function<void()> listener)
{
    // Earlier tweens of this popup are finished and removed first, so that two of them never
    // compete for the scale.
    engine::Tweens::CompleteTarget(this);
    engine::Tweens::KillTarget(this);
    engine::Transform* t = GetTransform();
    t->SetLocalScale(engine::Vector3::Zero());
    engine::TweenPtr tween = engine::Tweens::Scale(t, 1.f, seconds);
    tween->SetEase(ease).SetUnscaledTime().SetTarget(this).OnComplete(std::move(listener));
}

void Popup::AnimateResume(float seconds, std::function<void()> listener)
{
    (void)seconds;
    // Resuming has no animation here: the popup is at full size at once, the seconds are ignored
    // and the listener runs a frame later.
    GetTransform()->SetLocalScale(engine::Vector3::One());
    Extensions::WaitForNextFrame(this, std::move(listener));
}

void Popup::AnimateDismiss(float seconds, std::function<void()> listener)
{
    const engine::Ref<Popup> self(this);
    // Nothing moves in this base version; it only waits. An override that wants the deactivation
    // and the deferred destruction of EndDismissal must finish through this version, since
    // EndDismissal is private.
    StartRoutine(WaitRealtimeThen(seconds,
                                  [self, listener = std::move(listener)]
                                  {
                                      // The listener runs before deactivation and may destroy the
                                      // popup, as PopupContainer::OnDismissed does with a clone,
                                      // hence the check that follows.
                                      if (listener)
                                          listener();
                                      if (Popup* p = self.Get())
                                          p->EndDismissal();
                                  }));
}

void Popup::Pause(bool animated)
{
    const engine::Ref<Popup> self(this);
    if (animated)
    {
        // A wait of 0 seconds still goes through the routine, so OnPaused is reported by the
        // routine and EndDismissal then deactivates the object.
        AnimateDismiss(0.f,
                       [self]
                       {
                           if (Popup* p = self.Get())
                               p->Wrapper().OnPaused(p);
                       });
        return;
    }
    GetSceneObject()->SetActive(false);
    Wrapper().OnPaused(this);
}

void Popup::Resume(bool animated)
{
    // A popup that was left active under another one was never hidden, so it reports
    // OnResumedActive at once instead of OnResumed.
    if (GetSceneObject()->ActiveSelf())
    {
        Wrapper().OnResumedActive(this);
        return;
    }
    GetSceneObject()->SetActive(true);
    if (!animated)
    {
        Wrapper().OnResumed(this);
        return;
    }
    const engine::Ref<Popup> self(this);
    AnimateResume(duration,
                  [self]
                  {
                      if (Popup* p = self.Get())
                          p->Wrapper().OnResumed(p);
                  });
}

void Popup::Dismiss(bool animated, float seconds)
{
    // Reported before the wait begins, while a stacked popup is still on its container's stack.
    // Listeners can therefore count it.
    Wrapper().OnBeginDismiss(this, animated, seconds);
    if (animated)
    {
        const engine::Ref<Popup> self(this);
        AnimateDismiss(seconds,
                       [self]
                       {
                           if (Popup* p = self.Get())
                               p->Wrapper().OnDismissed(p);
                       });
        return;
    }
    GetSceneObject()->SetActive(false);
    Wrapper().OnDismissed(this);
    if (m_destroyAfterDismissal)
        engine::Object::Destroy(GetSceneObject());
}

void Popup::EndDismissal()
{
    GetSceneObject()->SetActive(false);
    if (m_destroyAfterDismissal)
    {
        // Cleared before the request, so a repeated call does not ask for destruction twice.
        m_destroyAfterDismissal = false;
        engine::Object::Destroy(GetSceneObject());
    }
}

void Popup::SimpleShow()
{
    // Does nothing when no controller is found among the parents.
    if (AbstractPopupController* controller =
            GetSceneObject()->GetComponentInParent<AbstractPopupController>(true))
        controller->Show(this, true, engine::Value(), true, true);
}

void Popup::OnCloseButtonClicked()
{
    // Closes whatever dismissable says; that flag is read by PopupContainer::Pop and Show.
    Dismiss(true, 0.2f);
}

void Popup::OnCloseByBackPhysics()
{
    Dismiss(true, 0.2f);
}

void Popup::RegisterFields(engine::TypeBuilder<Popup>& t)
{
    t.Field("dismissByBackey", &Popup::dismissByBackey);
    t.Field("duration", &Popup::duration);
    t.Field("ease", &Popup::ease);
    t.Field("solidZone", &Popup::solidZone);
    t.Field("solidZoneMargin", &Popup::solidZoneMargin);
    t.Field("dismissable", &Popup::dismissable);
    t.Field("isTopFrame", &Popup::isTopFrame);
    t.Property("IsInstance", &Popup::IsInstance, &Popup::SetIsInstance);
    t.Method("SimpleShow", &Popup::SimpleShow);
    t.Method("OnCloseButtonClicked", &Popup::OnCloseButtonClicked);
    t.Method("OnCloseByBackPhysics", &Popup::OnCloseByBackPhysics);
}

} // namespace Velmar
