#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "screens/hud/TextFormatView.h"
#include "screens/shop/BaseContentView.h"

/// The roulette button of a content grid. Its label and state are authored; it charges nothing.
class ButtonUnlockRandom : public engine::Component
{
  public:
    void Setup(BaseContentView* view) { baseContentView = view; }
    /// Bound to the button: starts the grid's roulette.
    void OnClick();

    static void RegisterFields(engine::TypeBuilder<ButtonUnlockRandom>& t);

    engine::Ref<TextFormatView> costView;
    engine::Ref<engine::Button> button;
    engine::Ref<BaseContentView> baseContentView;
};
