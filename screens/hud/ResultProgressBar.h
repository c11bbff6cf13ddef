#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "screens/hud/AStarView.h"
#include "screens/hud/UIProgressBar.h"

#include <functional>
#include <string>

/// A result bar with a star lit when it is full; it can fill over time and report its growth.
class ResultProgressBar : public engine::Component
{
  public:
    void SetText(const std::string& s);
    /// Shows percent (a value above maxPercent as full) and lights the star at 1 or more.
    void SetPercent(float percent);
    /// Shows p0, then moves to percent over time seconds of scaled time, raising OnIncreaseupdated
    /// with the anchor's world position on frames that moved it by more than 0.005; then callBack.
    void LerpPercentTo(float p0, float percent, float maxPercent, float time, std::function<void()> callBack);
    /// Every listener of OnIncreaseupdated is dropped.
    void ClearEvent();

    static void RegisterFields(engine::TypeBuilder<ResultProgressBar>& t);

    engine::Ref<engine::Text> text;
    engine::Ref<UIProgressBar> progressBar;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<AStarView> starView;
    float currentPercent = 0.f;
    float maxPercent = 1.f;
    engine::SceneEvent<engine::Vector3> OnIncreaseupdated;

  private:
    engine::Routine IELerp(float percent, float time, std::function<void()> callBack);
};
