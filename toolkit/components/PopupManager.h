#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "toolkit/components/PopupBase.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine
{
class UiImage;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// The toolkit's popup manager (not the game's screen registry): keeps the popups found under it, a
/// stack of shown popups (top last) and a dimming background shown while any popup is.
class PopupManager : public engine::Component
{
  public:
    /// Seconds of the background's fade-in.
    static constexpr float BackgroundFadeTime = 0.2f;

    engine::Ref<engine::UiImage> background;
    std::vector<engine::Ref<PopupBase>> cachedPopups;
    std::vector<engine::Ref<PopupBase>> shownPopups;
    /// The background's alpha as authored.
    float bgAlpha = 1.f;

    /// The top of the stack, or null.
    PopupBase* CurrentPopup() const;

    /// Every PopupBase on the manager's object and below it, inactive ones included.
    void RecachePopups();
    /// Closes every cached popup without phases and hides the background.
    void InitCloseAll();
    /// A popup finished closing: off the stack (the one below returns when it was the top).
    void OnPopupClosed(PopupBase* popup);
    /// Shows the background exactly while a popup is shown, fading it in when it appears.
    void CheckBackground();

    /// The first cached T matching the predicate (none: every T). With allowRetry a miss searches the
    /// hierarchy again once, for popups added after the manager was created.
    template <typename T> T* FindPopup(const std::function<bool(T*)>& predicate, bool allowRetry = true)
    {
        if (T* found = FindCached(predicate))
            return found;
        if (!allowRetry)
            return nullptr;
        RecachePopups();
        return FindCached(predicate);
    }

    /// Shows the popup on top of the stack. `opening` tells whether it is being opened now: false when
    /// it already was the top (nothing changes) or is missing. A popup shown lower in the stack moves
    /// to the top and opens again. The popup it covers is hidden with HideOnOverlay. Returns whether
    /// the popup is the top now.
    template <typename T> bool ShowPopup(T* popup, bool& opening)
    {
        opening = false;
        if (!engine::IsAlive(popup))
            return false;
        PopupBase* base = popup;
        if (CurrentPopup() == base && base->IsActive())
            return true;
        std::erase_if(shownPopups, [base](const engine::Ref<PopupBase>& p) { return p.Get() == base || !p; });
        if (PopupBase* covered = CurrentPopup())
            covered->HideOnOverlay();
        base->manager = this;
        shownPopups.emplace_back(base);
        opening = true;
        base->Open();
        CheckBackground();
        return true;
    }

    /// FindPopup (with retry) and then ShowPopup; the popup found, or null.
    template <typename T> T* ShowPopup(const std::function<bool(T*)>& predicate, bool& opening)
    {
        opening = false;
        T* popup = FindPopup<T>(predicate, true);
        if (popup)
            ShowPopup(popup, opening);
        return popup;
    }

    static void RegisterFields(engine::TypeBuilder<PopupManager>& t);

  protected:
    void OnCreate() override;

  private:
    template <typename T> T* FindCached(const std::function<bool(T*)>& predicate) const
    {
        for (const engine::Ref<PopupBase>& p : cachedPopups)
            if (T* t = dynamic_cast<T*>(p.Get()); t && (!predicate || predicate(t)))
                return t;
        return nullptr;
    }
};

} // namespace TamselExtra
