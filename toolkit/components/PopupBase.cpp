/*
 * Plays a popup's open and close zooms on the transform's local scale and calls the subclass hooks
 * around them. Open and Close each kill the tweens on the transform first, so a later call
 * replaces a zoom in flight. The manager hears of a close only when the closing zoom completes,
 * while the overlay pair switches the object at once and leaves the stack to the manager.
 */
#include "toolkit/components/PopupBase.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "toolkit/components/PopupManager.h"

namespace TamselExtra
{

void PopupBase::RegisterFields(engine::TypeBuilder<PopupBase>& t)
{
    t.Field("manager", &PopupBase::manager);
    t.Method("Open", &PopupBase::Open);
    t.Method("Close", &PopupBase::Close);
}

bool PopupBase::IsActive() const
{
    return engine::IsAlive(this) && GetSceneObject() && GetSceneObject()->ActiveSelf();
}

void PopupBase::Open()
{
    GetSceneObject()->SetActive(true);
    OnShowing();
    engine::Transform* t = GetTransform();
    engine::Tweens::KillTarget(t);
    t->SetLocalScale(engine::Vector3::One() * ClosedScale);
    // The callback holds a Ref instead of `this`, because the popup may be destroyed during the
    // zoom; Get then gives null and the hook is skipped.
    const engine::Ref<PopupBase> self(this);
    engine::Tweens::Scale(t, 1.f, ZoomTime)
        ->SetEase(engine::Ease::OutBack)
        .OnComplete(
            [self]
            {
                if (PopupBase* p = self.Get())
                    p->OnShown();
            });
}

void PopupBase::Close()
{
    OnHiding();
    engine::Transform* t = GetTransform();
    engine::Tweens::KillTarget(t);
    t->SetLocalScale(engine::Vector3::One());
    const engine::Ref<PopupBase> self(this);
    engine::Tweens::Scale(t, ClosedScale, ZoomTime)
        ->SetEase(engine::Ease::InBack)
        .OnComplete(
            [self]
            {
                PopupBase* p = self.Get();
                if (!p)
                    return;
                // Deactivated first, so that OnHidden and the manager already find IsActive false.
                p->GetSceneObject()->SetActive(false);
                p->OnHidden();
                if (PopupManager* m = p->manager.Get())
                    m->OnPopupClosed(p);
            });
}

void PopupBase::InitClose()
{
    GetSceneObject()->SetActive(false);
}

void PopupBase::HideOnOverlay()
{
    GetSceneObject()->SetActive(false);
    OnHidden();
}

void PopupBase::ReturnFromOverlay()
{
    GetSceneObject()->SetActive(true);
    OnShown();
}

engine::WaitUntil PopupBase::WaitUntilClosed() const
{
    const engine::Ref<const PopupBase> self(this);
    // `self` is tested before it is used, so a destroyed popup ends the wait too. HideOnOverlay
    // also deactivates the object, so being covered ends it as well.
    return engine::WaitUntil([self] { return !self || !self->IsActive(); });
}

} // namespace TamselExtra
