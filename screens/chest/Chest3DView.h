#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/motion/AnimationAssets.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/RawImage.h"
#include "screens/chest/ChestView.h"
#include "screens/chest/Place3DToUiArea.h"

#include <functional>

/// A 3D chest on a filmed stage, shown in the interface through a raw image.
class Chest3DView : public engine::Component
{
  public:
    void Show();
    void Hide();
    /// Opens the shown chest; action (may be null) runs when the opening clip has played.
    void Open(std::function<void()> action);

    static void RegisterFields(engine::TypeBuilder<Chest3DView>& t);

    engine::Ref<Place3DToUiArea> place3DToUiArea;
    engine::TemplateRef chestTemplate;
    engine::Ref<engine::AnimationClipAsset> clip;
    engine::Ref<ChestView> instance;
    /// Where the stage's picture shows.
    engine::Ref<engine::RawImage> rawImage;
};
