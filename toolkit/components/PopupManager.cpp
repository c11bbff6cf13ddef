/*
 * Keeps the stack of shown popups and the dimming background in step. On creation it notes the
 * background's alpha, collects the popups and deactivates them. ShowPopup then pushes onto the
 * stack, and OnPopupClosed, called by a popup whose closing zoom has ended, removes from it. Both
 * finish with CheckBackground, which acts only when the background's active state differs from
 * what the stack asks for.
 */
#include "toolkit/components/PopupManager.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/UiImage.h"

namespace TamselExtra
{
namespace
{
void SetImageAlpha(engine::UiImage* image, float alpha)
{
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
}
} // namespace

void PopupManager::RegisterFields(engine::TypeBuilder<PopupManager>& t)
{
    t.Field("background", &PopupManager::background);
    t.Field("cachedPopups", &PopupManager::cachedPopups);
    t.Field("shownPopups", &PopupManager::shownPopups);
    t.Field("bgAlpha", &PopupManager::bgAlpha);
    t.Method("RecachePopups", &PopupManager::RecachePopups);
    t.Method("InitCloseAll", &PopupManager::InitCloseAll);
    t.Method("CheckBackground", &PopupManager::CheckBackground);
}

void PopupManager::OnCreate()
{
    // Read before any fade runs: CheckBackground sets the image's alpha to 0 and needs this value
    // as the end of the fade.
    if (engine::UiImage* bg = background.Get())
        bgAlpha = bg->GetColor().a;
    RecachePopups();
    InitCloseAll();
}

PopupBase* PopupManager::CurrentPopup() const
{
    return shownPopups.empty() ? nullptr : shownPopups.back().Get();
}

void PopupManager::RecachePopups()
{
    cachedPopups.clear();
    for (PopupBase* p : GetSceneObject()->GetComponentsInChildren<PopupBase>(true))
        cachedPopups.emplace_back(p);
}

void PopupManager::InitCloseAll()
{
    for (const engine::Ref<PopupBase>& p : cachedPopups)
        if (PopupBase* popup = p.Get())
            popup->InitClose();
    if (engine::UiImage* bg = background.Get())
        bg->GetSceneObject()->SetActive(false);
}

void PopupManager::OnPopupClosed(PopupBase* popup)
{
    if (!popup)
        return;
    const auto it = std::find_if(shownPopups.begin(), shownPopups.end(),
                                 [popup](const engine::Ref<PopupBase>& p) { return p.Get() == popup; });
    if (it == shownPopups.end())
        return;
    // Only closing the top uncovers a popup: with A below B, closing B brings A back, while
    // closing A leaves B alone. The size test keeps `it - 1` inside the vector.
    if (it + 1 == shownPopups.end() && shownPopups.size() > 1)
        if (PopupBase* below = (it - 1)->Get())
            below->ReturnFromOverlay();
    shownPopups.erase(it);
    CheckBackground();
}

void PopupManager::CheckBackground()
{
    engine::UiImage* bg = background.Get();
    if (!bg)
        return;
    const bool shown = !shownPopups.empty();
    engine::SceneObject* bgObject = bg->GetSceneObject();
    // A second popup opening over the first ends here, so the fade does not start again from 0.
    if (shown == bgObject->ActiveSelf())
        return;
    bgObject->SetActive(shown);
    if (!shown)
        return;
    // A fade from an earlier showing may still run if the background was hidden within its 0.2 s;
    // both would write the same alpha. SetTarget below is what lets this call find it.
    engine::Tweens::KillTarget(bg);
    SetImageAlpha(bg, 0.f);
    const engine::Ref<engine::UiImage> image(bg);
    engine::Tweens::To([image] { return image ? image->GetColor().a : 0.f; },
                       [image](float a)
                       {
                           if (engine::UiImage* i = image.Get())
                               SetImageAlpha(i, a);
                       },
                       bgAlpha, BackgroundFadeTime)
        ->SetTarget(bg);
}

} // namespace TamselExtra
