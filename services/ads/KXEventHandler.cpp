/*
 * Lists each event of the component with the type builder as a pair: the event as a field and the
 * method that raises it as a callable method. Both go in under their C++ names, which lets content
 * and native messages find them by text.
 */
#include "services/ads/KXEventHandler.h"

#include "engine/content/TypeBuilder.h"

void KXEventHandler::RegisterFields(engine::TypeBuilder<KXEventHandler>& t)
{
// The # operator turns each identifier into its text, so KX_EVENT(RewardedVideoAdDidLoad,
// rewardedVideoAdDidLoad) registers a field and a method under exactly those two names. Renaming a
// member therefore changes its registered name.
#define KX_EVENT(Upper, lower)                                                                               \
    t.Field(#Upper, &KXEventHandler::Upper);                                                                 \
    t.Method(#lower, &KXEventHandler::lower)
    KX_EVENT(RewardedVideoAdDidLoad, rewardedVideoAdDidLoad);
    KX_EVENT(RewardedVideoAdDidFailToLoadWithError, rewardedVideoAdDidFailToLoadWithError);
    KX_EVENT(RewardedVideoAdDidFailToPlayWithError, rewardedVideoAdDidFailToPlayWithError);
    KX_EVENT(RewardedVideoAdWillAppear, rewardedVideoAdWillAppear);
    KX_EVENT(RewardedVideoAdDidAppear, rewardedVideoAdDidAppear);
    KX_EVENT(RewardedVideoAdWillDisappear, rewardedVideoAdWillDisappear);
    KX_EVENT(RewardedVideoAdDidDisappear, rewardedVideoAdDidDisappear);
    KX_EVENT(RewardedVideoAdDidCompletePlaying, rewardedVideoAdDidCompletePlaying);
    KX_EVENT(RewardedVideoAdDidClicked, rewardedVideoAdDidClicked);
    KX_EVENT(RewardedVideoAdWillLeaveApplication, rewardedVideoAdWillLeaveApplication);
    KX_EVENT(RewardedVideoAdShouldReward, rewardedVideoAdShouldReward);
#undef KX_EVENT
}
