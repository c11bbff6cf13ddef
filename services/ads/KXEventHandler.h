/*
 * Turns incoming calls into scene events, one method for each event. A method and its event share
 * a name apart from the case of the first letter, and the method passes its text on as it came,
 * without reading it. The component keeps no state between calls, so the methods can be called in
 * any order.
 */
#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"

#include <string>

namespace engine
{
// A declaration is enough here because RegisterFields takes the builder by reference.
template <typename T> class TypeBuilder;
}

/// Receives the rewarded-video messages of one native network by method name and raises an event for
/// each with the message text; nothing subscribes in this game.
class KXEventHandler : public engine::Component
{
  public:
    using TextEvent = engine::SceneEvent<std::string>;

    // These are public members, so listeners attach to them directly; their names are also the
    // registered field names.
    TextEvent RewardedVideoAdDidLoad;
    TextEvent RewardedVideoAdDidFailToLoadWithError;
    TextEvent RewardedVideoAdDidFailToPlayWithError;
    TextEvent RewardedVideoAdWillAppear;
    TextEvent RewardedVideoAdDidAppear;
    TextEvent RewardedVideoAdWillDisappear;
    TextEvent RewardedVideoAdDidDisappear;
    TextEvent RewardedVideoAdDidCompletePlaying;
    TextEvent RewardedVideoAdDidClicked;
    TextEvent RewardedVideoAdWillLeaveApplication;
    TextEvent RewardedVideoAdShouldReward;

    // The lower-case methods are the entry points found by name, so their spelling has to match
    // what the sender uses.
    void rewardedVideoAdDidLoad(std::string message) { RewardedVideoAdDidLoad.Invoke(message); }
    void rewardedVideoAdDidFailToLoadWithError(std::string message)
    {
        RewardedVideoAdDidFailToLoadWithError.Invoke(message);
    }
    void rewardedVideoAdDidFailToPlayWithError(std::string message)
    {
        RewardedVideoAdDidFailToPlayWithError.Invoke(message);
    }
    void rewardedVideoAdWillAppear(std::string message) { RewardedVideoAdWillAppear.Invoke(message); }
    void rewardedVideoAdDidAppear(std::string message) { RewardedVideoAdDidAppear.Invoke(message); }
    void rewardedVideoAdWillDisappear(std::string message) { RewardedVideoAdWillDisappear.Invoke(message); }
    void rewardedVideoAdDidDisappear(std::string message) { RewardedVideoAdDidDisappear.Invoke(message); }
    void rewardedVideoAdDidCompletePlaying(std::string message)
    {
        RewardedVideoAdDidCompletePlaying.Invoke(message);
    }
    void rewardedVideoAdDidClicked(std::string message) { RewardedVideoAdDidClicked.Invoke(message); }
    void rewardedVideoAdWillLeaveApplication(std::string message)
    {
        RewardedVideoAdWillLeaveApplication.Invoke(message);
    }
    // Passes the message on like the others; no reward is granted here.
    void rewardedVideoAdShouldReward(std::string message) { RewardedVideoAdShouldReward.Invoke(message); }

    static void RegisterFields(engine::TypeBuilder<KXEventHandler>& t);
};
