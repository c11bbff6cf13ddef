#pragma once

#include "engine/content/Value.h"
#include "engine/math/Vector4.h"
#include "engine/motion/Easing.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/stacked/IPopupListener.h"

#include <functional>
#include <memory>

namespace engine
{
class RectTransform;
template <typename T> class TypeBuilder;
} // namespace engine

namespace Velmar
{

/// Base of every stacked popup: scales in when shown, waits out its dismissal in real time, and
/// reports each phase to its own hooks first and then to the listener (the container while stacked).
/// Subclasses override the hooks only.
class Popup : public engine::Component
{
  public:
    /// Forwards each phase to the popup's hook of the same name, then to `second` when set.
    class ListenerWrapper final : public IPopupListener
    {
      public:
        explicit ListenerWrapper(Popup* popup) : first(popup) {}

        Popup* first;
        /// The listener, or null; reads as null once the object behind it is gone.
        IPopupListener* Second() const;
        void SetSecond(IPopupListener* listener);

        void OnBeginShow(Popup* popup, const engine::Value& data, bool animated) override;
        void OnShown(Popup* popup) override;
        void OnBeginDismiss(Popup* popup, bool animated, float duration) override;
        void OnDismissed(Popup* popup) override;
        void OnPaused(Popup* popup) override;
        void OnResumed(Popup* popup) override;
        void OnResumedActive(Popup* popup) override;

      private:
        IPopupListener* m_second = nullptr;
        engine::Ref<engine::Object> m_secondOwner;
    };

    bool dismissByBackey = false;
    /// Seconds of the show animation.
    float duration = 0.25f;
    engine::Ease ease = engine::Ease::OutBack;
    /// The panel cut out of the background while this popup is current (optional).
    engine::Ref<engine::RectTransform> solidZone;
    /// Insets of the hole: x left, y top, z right, w bottom (positive values shrink it).
    engine::Vector4 solidZoneMargin{0.f, 0.f, 0.f, 0.f};
    bool dismissable = true;
    bool isTopFrame = false;

    // Hooks, empty here.
    virtual void OnInstantiate() {}
    virtual void OnBeginShow(const engine::Value& data, bool animated);
    virtual void OnShown() {}
    virtual void OnPaused() {}
    virtual void OnResumed() {}
    virtual void OnResumedActive() {}
    virtual void OnBeginDismiss(bool animated, float duration);
    virtual void OnDismissed() {}

    void Show(const engine::Value& data, bool animated);
    void Pause(bool animated);
    void Resume(bool animated);
    void Dismiss(bool animated, float duration);
    /// For buttons: the controller among the parents shows this popup over the current one.
    void SimpleShow();
    /// Bound to the close button and the back area: Dismiss(true, 0.2).
    virtual void OnCloseButtonClicked();
    virtual void OnCloseByBackPhysics();

    bool Dismissable() const { return dismissable; }
    bool IsTopFrame() const { return isTopFrame; }
    /// A runtime clone, destroyed after its dismissal.
    bool IsInstance() const { return m_isInstance; }
    void SetIsInstance(bool value) { m_isInstance = value; }
    /// Destroys the popup's object once its next dismissal has ended.
    void DestroyAfterDismissal() { m_destroyAfterDismissal = true; }
    /// The listener the wrapper forwards to (the container while stacked).
    IPopupListener* Listener() const;
    void SetListener(IPopupListener* listener);
    /// The wrapper, created on first use.
    ListenerWrapper& Wrapper();

    static void RegisterFields(engine::TypeBuilder<Popup>& t);

  protected:
    virtual void AnimateShow(float seconds, std::function<void()> listener);
    virtual void AnimateResume(float seconds, std::function<void()> listener);
    virtual void AnimateDismiss(float seconds, std::function<void()> listener);

  private:
    void ContinueShow(bool animated);
    /// The end of an animated dismissal (or pause): deactivation, and the deferred destruction.
    void EndDismissal();

    std::unique_ptr<ListenerWrapper> m_listenerWrapper;
    bool m_isInstance = false;
    bool m_destroyAfterDismissal = false;
};

} // namespace Velmar
