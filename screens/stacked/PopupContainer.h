#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/stacked/IPopupListener.h"

#include <vector>

namespace engine
{
class CanvasGroup;
struct Color;
template <typename T> class TypeBuilder;
} // namespace engine

class SuperImage;

/// Owns the stack of stacked popups and the darkened background behind them, which leaves a hole
/// around the current popup's panel; fades the whole container out with the last dismissal.
class PopupContainer : public engine::Component, public IPopupListener
{
  public:
    /// The controller's side of the phases.
    class IListener
    {
      public:
        virtual ~IListener() = default;
        virtual void OnBeginShow(PopupContainer* container, Velmar::Popup* popup) = 0;
        virtual void OnShown(PopupContainer* container, Velmar::Popup* popup) = 0;
        virtual void OnPaused(PopupContainer* container, Velmar::Popup* popup) = 0;
        virtual void OnResumed(PopupContainer* container, Velmar::Popup* popup) = 0;
        virtual void OnResumedActive(PopupContainer* container, Velmar::Popup* popup) = 0;
        virtual void OnBeginDismiss(PopupContainer* container, Velmar::Popup* popup) = 0;
        virtual void OnDismissed(PopupContainer* container, Velmar::Popup* popup) = 0;
    };

    /// The background; taken from this object on first use.
    engine::Ref<SuperImage> _image;
    /// The container's group alpha; taken from this object on first use (optional).
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    SuperImage* image();
    engine::CanvasGroup* canvasGroup();
    engine::Color normalColor();
    /// The stack, bottom first (popups destroyed meanwhile read as null).
    const std::vector<engine::Ref<Velmar::Popup>>& Popups() const { return m_popups; }
    int PopupCount() const { return static_cast<int>(m_popups.size()); }
    /// The top of the stack, or null.
    Velmar::Popup* Current() const;

    IListener* Listener() const;
    void SetListener(IListener* listener);

    void Show(Velmar::Popup* popup, bool animated, const engine::Value& data, bool dismissCurrent,
              bool pauseCurrent);
    /// Dismisses the current popup when it is dismissable.
    void Pop();
    /// Dismisses every stacked popup at once, top first, and hides the background.
    void DismissAllPopups();
    /// Background alpha 160/255 when enabled, else 0.
    void EnableOpacity(bool enable);
    static void SwitchAllScroll(Velmar::Popup* popup, bool enabled);
    static void ResetAllScroll(Velmar::Popup* popup);

    void OnBeginShow(Velmar::Popup* popup, const engine::Value& data, bool animated) override;
    void OnShown(Velmar::Popup* popup) override;
    void OnBeginDismiss(Velmar::Popup* popup, bool animated, float duration) override;
    void OnDismissed(Velmar::Popup* popup) override;
    void OnPaused(Velmar::Popup* popup) override;
    void OnResumed(Velmar::Popup* popup) override;
    void OnResumedActive(Velmar::Popup* popup) override;

    static void RegisterFields(engine::TypeBuilder<PopupContainer>& t);

  private:
    bool Holds(const Velmar::Popup* popup) const;
    void PopTop();
    void HoleAround(Velmar::Popup* popup);
    void SetImageEnabled(bool enabled);

    std::vector<engine::Ref<Velmar::Popup>> m_popups;
    IListener* m_listener = nullptr;
    engine::Ref<engine::Object> m_listenerOwner;
};
