/*
 * Ties a switch's state to rewarded video availability, asking the Mediation facade on each call.
 */
#include "services/ads/VideoButton.h"

#include "engine/content/TypeBuilder.h"
#include "services/ads/Mediation.h"

bool VideoButton::State() const
{
    return Mediation::IsRewardedAvailable();
}

void VideoButton::RegisterFields(engine::TypeBuilder<VideoButton>&) {}
