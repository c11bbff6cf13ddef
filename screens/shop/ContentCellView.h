#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "screens/shop/AbstractShopItemData.h"

#include <functional>

/// One cell of a content grid: icon, highlight, locked or unlocked look and what a tap does.
class ContentCellView : public engine::Component
{
  public:
    using Callback = std::function<void()>;

    /// Stores the four values and shows them.
    void UpdateUI(bool unlocked, engine::Sprite* avatar, bool isCurrent, Callback onSelectCallback);
    /// Shows the stored values again.
    void Refresh();
    /// Bound to the cell's button: runs the select action when set.
    void OnClick();
    void ShowActiveView(bool active);

    static void RegisterFields(engine::TypeBuilder<ContentCellView>& t);

    engine::Ref<engine::UiImage> avatarView;
    engine::Ref<engine::SceneObject> activeView;
    engine::Ref<engine::SceneObject> lockedView;
    engine::Ref<engine::SceneObject> unlockedView;
    Callback onSelect;

    bool Unlocked = false;
    engine::Ref<engine::Sprite> Avatar;
    bool IsCurrent = false;
    Callback OnSelect;
    /// The item shown.
    engine::Ref<AbstractShopItemData> data;
};
