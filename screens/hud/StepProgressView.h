#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "screens/hud/UIProgressBar.h"

#include <string>

/// The step progress bar of the navigation bar with its end star (and, in the test step, its middle
/// star).
class StepProgressView : public engine::Component
{
  public:
    /// Shows clamp(p, 0, 1) as the bar and as a whole percentage, and lights the stars of the step
    /// machine's current step.
    void SetPercent(float p);
    /// Shows or hides the bar.
    void SetActive(bool active);

    /// p as a whole percentage ("50%").
    static std::string PercentText(float p);

    static void RegisterFields(engine::TypeBuilder<StepProgressView>& t);

    engine::Ref<UIProgressBar> uIProgressBar;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::SceneObject> starOn;
    engine::Ref<engine::SceneObject> starView;
    engine::Ref<engine::SceneObject> starOnMiddle;
    engine::Ref<engine::SceneObject> starViewMiddle;
};
