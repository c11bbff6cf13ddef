/*
 * Turns a click into a rewarded video request, or into an alert when no video is ready. The reward
 * callback given to the facade is what fires onComplete, so a click alone pays nothing.
 */
#include "services/ads/VideoHandler.h"

#include "core/config/GlobalConfig.h"
#include "core/native/Utils.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/object/Ref.h"
#include "services/analytics/Analytics.h"

void VideoHandler::RegisterFields(engine::TypeBuilder<VideoHandler>& t)
{
    t.Field("adType", &VideoHandler::adType);
    t.Field("onComplete", &VideoHandler::onComplete);
}

void VideoHandler::OnClicked()
{
    // Counted before the availability check, so clicks that end in the alert are included.
    Analytics::OnVideoAttempt(adType);
    if (Mediation::IsRewardedAvailable())
    {
        // The payout may come after the button is gone (a closed screen): it is then skipped.
        engine::Ref<VideoHandler> self(this);
        Mediation::ShowRewardedVideo(
            adType,
            [self]
            {
                if (VideoHandler* handler = self.Get())
                    handler->onComplete.Invoke();
                else
                    engine::Console::LogWarning(
                        "VideoHandler: the reward was paid after its button was destroyed");
            },
            nullptr);
        return;
    }
    // The config may be absent; the alert then still appears, with an empty title and message.
    const GlobalConfig* config = GlobalConfig::Instance();
    Utils::ShowSystemAlert(config ? config->noAdsTitle() : std::string(),
                           config ? config->noAdsMessage() : std::string(), "OK", std::string(),
                           std::string(), nullptr);
}
