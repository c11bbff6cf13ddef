#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <vector>

/// The parts of one shop cell: its icon, the mark of the current choice and one lock view per price kind.
class AbstractItemViewDataReference : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<AbstractItemViewDataReference>& t);

    engine::Ref<engine::UiImage> avatar;
    engine::Ref<engine::SceneObject> currentView;
    engine::Ref<engine::SceneObject> adsLockView;
    engine::Ref<engine::SceneObject> goldLockView;
    engine::Ref<engine::SceneObject> progressLockView;
    /// The price labels of a gold item.
    std::vector<engine::Ref<engine::Text>> goldText;
    engine::Ref<engine::SceneObject> groupGoldEngough;
    engine::Ref<engine::SceneObject> groupGoldNotEngough;
    engine::Ref<engine::Text> progressText;
    /// Authored decoration; no code drives it.
    engine::Ref<engine::SceneObject> playMoreText;
    engine::Ref<engine::UiImage> progressFillAmount;
    engine::Ref<engine::SceneObject> giftLockView;
    engine::Ref<engine::SceneObject> chestLockView;
};
