#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "screens/hud/UIProgressBar.h"

/// A cell that shows collected stars against a goal with a bar.
class ShopCollectStarCellView : public engine::Component
{
  public:
    /// "current/maxStar", the bar at current / maxStar, and the cell shown.
    void Show(int current, int maxStar);
    void Hide();

    static void RegisterFields(engine::TypeBuilder<ShopCollectStarCellView>& t);

    engine::Ref<engine::Text> textView;
    engine::Ref<UIProgressBar> uIProgressBar;
};
