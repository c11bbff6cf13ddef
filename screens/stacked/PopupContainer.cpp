/*
 * Stacks popups and keeps the background in step with the top one. Show pushes a popup and
 * attaches the container as its listener; from then on the popup's phases arrive in the On...
 * methods, which pass them on to the container's own listener together with the container. An
 * ordinary dismissal takes the popup off the stack only when OnDismissed arrives, and the popup
 * below is resumed there. Replaced popups and those closed by DismissAllPopups are detached first,
 * so their phases bypass this path.
 */
#include "screens/stacked/PopupContainer.h"

#include "core/utils/Logger.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/stacked/Popup.h"
#include "screens/stacked/SuperImage.h"

#include <algorithm>

SuperImage* PopupContainer::image()
{
    // The lookup is repeated at each call until a component is found, and the result may be null,
    // so callers check it.
    if (!_image.Get())
        _image = engine::Ref<SuperImage>(GetComponent<SuperImage>());
    return _image.Get();
}

engine::CanvasGroup* PopupContainer::canvasGroup()
{
    if (!_canvasGroup.Get())
        _canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    return _canvasGroup.Get();
}

engine::Color PopupContainer::normalColor()
{
    SuperImage* img = image();
    return img ? img->GetColor() : engine::Color::Black();
}

Velmar::Popup* PopupContainer::Current() const
{
    // Can be null with a stack that is not empty, when the top popup's object has been destroyed.
    return m_popups.empty() ? nullptr : m_popups.back().Get();
}

PopupContainer::IListener* PopupContainer::Listener() const
{
    return m_listener && m_listenerOwner.Get() ? m_listener : nullptr;
}

void PopupContainer::SetListener(IListener* listener)
{
    // As in Popup's wrapper, a listener is kept only if it is an engine::Object whose lifetime the
    // Ref can follow.
    m_listener = listener;
    m_listenerOwner = engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(listener));
    if (listener && !m_listenerOwner.Get())
        m_listener = nullptr;
}

bool PopupContainer::Holds(const Velmar::Popup* popup) const
{
    // The popup must not be null: entries of destroyed popups read as null and would match. Show
    // rules that out beforehand.
    return std::any_of(m_popups.begin(), m_popups.end(),
                       [popup](const engine::Ref<Velmar::Popup>& p) { return p.Get() == popup; });
}

void PopupContainer::PopTop()
{
    if (!m_popups.empty())
        m_popups.pop_back();
}

void PopupContainer::SetImageEnabled(bool enabled)
{
    if (SuperImage* img = image())
        img->SetEnabled(enabled);
}

void PopupContainer::HoleAround(Velmar::Popup* popup)
{
    if (SuperImage* img = image())
        img->UpdateVertices(popup->solidZone.Get(), popup->solidZoneMargin);
}

void PopupContainer::Show(Velmar::Popup* popup, bool animated, const engine::Value& data, bool dismissCurrent,
                          bool pauseCurrent)
{
    if (!popup)
        return;
    if (engine::CanvasGroup* group = canvasGroup())
    {
        // The last dismissal may have left the group at alpha 0 or be fading it still. The fade is
        // stopped where it is, since finishing it would hide the new popup.
        group->SetAlpha(1.f);
        // Stops a running fade-out of the last dismissal without finishing it.
        engine::Tweens::KillTarget(this, false);
    }
    // Scrolling stays off while the popup comes in; OnShown switches it on again.
    SwitchAllScroll(popup, false);
    ResetAllScroll(popup);

    if (Holds(popup))
    {
        Logger::Error("Frame already shown");
        return;
    }
    Velmar::Popup* current = Current();
    if (current && current->IsTopFrame())
    {
        Logger::Error("Cannot push on top popup");
        return;
    }

    SetImageEnabled(true);
    // No zone is cut out while the popup comes in; HoleAround sets it once the popup is shown.
    if (SuperImage* img = image())
        img->UpdateVertices(nullptr, img->margin);

    // A current popup that is not dismissable falls through to the pause branch, so with both
    // flags set it is paused. With both flags false it stays active beneath the new one.
    if (dismissCurrent && current && current->Dismissable())
    {
        PopTop();
        // Left attached, the end of this dismissal would reach OnDismissed and resume the popup
        // that is now being shown.
        current->SetListener(nullptr);
        // Off the stack, the container no longer sees this popup's dismissal end; a clone must
        // still go then rather than linger deactivated.
        if (current->IsInstance())
            current->DestroyAfterDismissal();
        current->Dismiss(true, 0.2f);
    }
    else if (pauseCurrent && current)
    {
        current->Pause(true);
    }

    // Pushed and attached before Show, which reports OnBeginShow within the call: the first popup
    // must already count as 1 there, as CameraBlur expects.
    m_popups.emplace_back(popup);
    popup->SetListener(this);
    popup->Show(data, animated);
}

void PopupContainer::Pop()
{
    Velmar::Popup* current = Current();
    // This only starts the dismissal. The popup stays on the stack, and in PopupCount, until
    // OnDismissed arrives after the 0.2 seconds.
    if (current && current->Dismissable())
        current->Dismiss(true, 0.2f);
}

void PopupContainer::DismissAllPopups()
{
    while (!m_popups.empty())
    {
        Velmar::Popup* popup = m_popups.back().Get();
        if (!popup)
        {
            m_popups.pop_back();
            continue;
        }
        // Detached so that OnDismissed here does not resume the next popup, which is about to
        // close as well. The loop therefore reports both phases to the listener itself: the first
        // with the popup still counted, the second after it is off the stack. The dismissable flag
        // is not consulted.
        popup->SetListener(nullptr);
        if (IListener* l = Listener())
            l->OnBeginDismiss(this, popup);
        popup->Dismiss(false, 0.2f);
        PopTop();
        if (IListener* l = Listener())
            l->OnDismissed(this, popup);
    }
    SetImageEnabled(false);
}

void PopupContainer::EnableOpacity(bool enable)
{
    if (SuperImage* img = image())
    {
        engine::Color c = img->GetColor();
        // Only the alpha changes, to about 0.63 or 0; the colour itself is kept.
        c.a = enable ? 160.f / 255.f : 0.f;
        img->SetColor(c);
    }
}

void PopupContainer::SwitchAllScroll(Velmar::Popup* popup, bool enabled)
{
    if (!popup)
        return;
    for (engine::ScrollRect* scroll :
         popup->GetSceneObject()->GetComponentsInChildren<engine::ScrollRect>(true))
        scroll->SetEnabled(enabled);
}

void PopupContainer::ResetAllScroll(Velmar::Popup* popup)
{
    if (!popup)
        return;
    for (engine::ScrollRect* scroll :
         popup->GetSceneObject()->GetComponentsInChildren<engine::ScrollRect>(true))
        scroll->SetVerticalNormalizedPosition(1.f);
}

void PopupContainer::OnBeginShow(Velmar::Popup* popup, const engine::Value& data, bool animated)
{
    (void)data;
    (void)animated;
    if (IListener* l = Listener())
        l->OnBeginShow(this, popup);
}

void PopupContainer::OnShown(Velmar::Popup* popup)
{
    // The listener hears of the phase before scrolling is switched on and the hole is cut.
    if (IListener* l = Listener())
        l->OnShown(this, popup);
    SwitchAllScroll(popup, true);
    HoleAround(popup);
}

void PopupContainer::OnPaused(Velmar::Popup* popup)
{
    if (IListener* l = Listener())
        l->OnPaused(this, popup);
}

void PopupContainer::OnResumed(Velmar::Popup* popup)
{
    if (IListener* l = Listener())
        l->OnResumed(this, popup);
    HoleAround(popup);
}

void PopupContainer::OnResumedActive(Velmar::Popup* popup)
{
    if (IListener* l = Listener())
        l->OnResumedActive(this, popup);
    HoleAround(popup);
}

void PopupContainer::OnBeginDismiss(Velmar::Popup* popup, bool animated, float seconds)
{
    if (IListener* l = Listener())
        l->OnBeginDismiss(this, popup);
    engine::CanvasGroup* group = canvasGroup();
    // The leaving popup is still on the stack, so a size of 1 means none remains below. With two
    // stacked the group keeps its alpha for the other one. The tween is bound to the container so
    // that Show can stop it.
    if (animated && group && m_popups.size() == 1)
    {
        const engine::Ref<engine::CanvasGroup> g(group);
        engine::TweenPtr fade = engine::Tweens::To([g] { return g.Get() ? g.Get()->Alpha() : 0.f; },
                                                   [g](float a)
                                                   {
                                                       if (engine::CanvasGroup* cg = g.Get())
                                                           cg->SetAlpha(a);
                                                   },
                                                   0.f, seconds);
        fade->SetUnscaledTime().SetTarget(this);
    }
}

void PopupContainer::OnDismissed(Velmar::Popup* popup)
{
    popup->SetListener(nullptr);
    // With A below B, the end of B's dismissal pops B and makes A current, which is then resumed.
    // A popup that is not a clone stays in the scene for another showing.
    if (Current() == popup)
    {
        PopTop();
        // A clone shown over its own scene popup lives only as long as its showing.
        if (popup->IsInstance())
            engine::Object::Destroy(popup->GetSceneObject());
    }
    if (Velmar::Popup* current = Current())
    {
        if (SuperImage* img = image())
            img->UpdateVertices(nullptr, img->margin);
        // A popup that was never paused reports OnResumedActive within this call, so the listener
        // hears that before the OnDismissed below.
        current->Resume(true);
    }
    // The background goes off with the last popup. The listener is told afterwards and finds the
    // count already reduced.
    SetImageEnabled(!m_popups.empty());
    if (IListener* l = Listener())
        l->OnDismissed(this, popup);
}

void PopupContainer::RegisterFields(engine::TypeBuilder<PopupContainer>& t)
{
    t.Field("_image", &PopupContainer::_image);
    t.Field("_canvasGroup", &PopupContainer::_canvasGroup);
    t.Property("PopupCount", &PopupContainer::PopupCount);
    t.Method("Pop", &PopupContainer::Pop);
    t.Method("DismissAllPopups", &PopupContainer::DismissAllPopups);
    t.Method("EnableOpacity", &PopupContainer::EnableOpacity);
}
