#pragma once

#include "core/ui/RippleBase.h"
#include "engine/content/SceneEvent.h"
#include "engine/content/TypeBuilder.h"
#include "services/ads/Mediation.h"

/// A button that asks for a rewarded video of its placement and fires onComplete when the reward is
/// paid; without a ready video it shows the no-ads alert. It leaves the interstitial pacing alone.
class VideoHandler : public RippleBase
{
  public:
    Mediation::VideoHandler::Type adType = Mediation::VideoHandler::Type::None;
    engine::SceneEvent<> onComplete;

    static void RegisterFields(engine::TypeBuilder<VideoHandler>& t);

    /// The click hook (public for the screens' own calls and tests).
    void OnClicked() override;
};
