/*
 * Draws one grid cell from stored values and runs its tap action. UpdateUI stores and shows the
 * values, and Refresh feeds the stored ones through it again.
 */
#include "screens/shop/ContentCellView.h"

#include <utility>

namespace
{
void Show(const engine::Ref<engine::SceneObject>& object, bool visible)
{
    if (engine::SceneObject* o = object.Get())
        o->SetActive(visible);
}
} // namespace

void ContentCellView::UpdateUI(bool unlocked, engine::Sprite* avatar, bool isCurrent,
                               Callback onSelectCallback)
{
    Unlocked = unlocked;
    Avatar = avatar;
    IsCurrent = isCurrent;
    OnSelect = onSelectCallback;
    // The action is held twice: OnClick runs onSelect, while Refresh passes OnSelect back in and
    // so overwrites onSelect. The move must follow the copy above, because it leaves the
    // parameter's content unspecified.
    onSelect = std::move(onSelectCallback);
    Show(lockedView, !unlocked);
    Show(unlockedView, unlocked);
    if (engine::UiImage* image = avatarView.Get())
        image->SetSprite(avatar);
    Show(activeView, isCurrent);
}

void ContentCellView::Refresh()
{
    UpdateUI(Unlocked, Avatar.Get(), IsCurrent, OnSelect);
}

void ContentCellView::OnClick()
{
    // A copy: the action may rebuild the grid and replace it.
    const Callback action = onSelect;
    if (action)
        action();
}

// Switches the highlight only; IsCurrent is unchanged, so the next Refresh returns to the stored
// state.
void ContentCellView::ShowActiveView(bool active)
{
    Show(activeView, active);
}

void ContentCellView::RegisterFields(engine::TypeBuilder<ContentCellView>& t)
{
    t.Field("avatarView", &ContentCellView::avatarView);
    t.Field("activeView", &ContentCellView::activeView);
    t.Field("lockedView", &ContentCellView::lockedView);
    t.Field("unlockedView", &ContentCellView::unlockedView);
    t.Method("OnClick", &ContentCellView::OnClick);
}
