/*
 * Tests the scene components that offer rewarded videos: the handler that shows one and pays out,
 * the button that mirrors availability, and the listener that reports changes. An AdsRig stands in
 * for the ad SDK, and tests raise availability on it, then step frames so the news travels through
 * Mediation to the components. Results are read from component events, from recorded analytics
 * calls and from the native bridge. Availability has to be set before a click, because the handler
 * decides at that moment between showing and alerting.
 */
#include "core/CoreTestSupport.h"
#include "core/events/EventDispatcher.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/save/DataStoreAge.h"
#include "core/state/GameData.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/AdsTypes.h"
#include "services/ads/Mediation.h"
#include "services/ads/VideoButton.h"
#include "services/ads/VideoHandler.h"
#include "services/ads/VideoListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Type = Mediation::VideoHandler::Type;
using Events = engine::AdSdkEvents;

class VideoComponentsTest : public scenetest::SceneServicesTest
{
  protected:
    // The recording is cleared last, so calls made while the rig and the saved data start up do
    // not count as results of a test.
    VideoComponentsTest()
    {
        ads::RegisterAdsTypes();
        GameData::ResetForTests();
        world.MakeScene("MainScene");
        rig = std::make_unique<adstest::AdsRig>();
        DataStoreAge::LoadData();
        recording.Clear();
    }
    // The rig goes first, while the game data and the recording it may still touch are in place.
    ~VideoComponentsTest() override
    {
        rig.reset();
        GameData::ResetForTests();
    }

    void SetAvailable(bool available)
    {
        // The change is raised on the SDK side, so three frames pass to let it reach the
        // components before the caller checks them.
        rig->sdk->Fire([available](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(available); });
        world.Step(3);
    }
    std::vector<std::string> GameEvents() const
    {
        // Returns the names of the events that analytics4 received. The prefix is 20 characters
        // long, so the name runs from position 20 to the first comma:
        // "analytics4.LogEvent(ad_rewarded_show, ..." gives ad_rewarded_show.
        std::vector<std::string> events;
        for (const std::string& entry : recording.Entries())
            if (entry.rfind("analytics4.LogEvent(", 0) == 0)
                events.push_back(entry.substr(20, entry.find(',') - 20));
        return events;
    }
    bool Alerted() const
    {
        const auto calls = statics.bridge->CallTexts();
        return std::any_of(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.find("showAlertDialog") != c.npos; });
    }

    // Declared before statics, which is constructed from it and is therefore destroyed earlier.
    coretest::Recording recording;
    coretest::CoreStatics statics{recording, 4};
    std::unique_ptr<adstest::AdsRig> rig;
};

// The payout comes some time after the click, and the handler's event fires then, once.
// Mediation::TimeOut is read before the click and must be the same afterwards.
TEST_F(VideoComponentsTest, TheHandlerPaysAtThePayoutOnlyAndLeavesThePacingClockAlone)
{
    SetAvailable(true);
    auto* handler = engine::SceneObject::Create("Watch")->AddComponent<VideoHandler>();
    handler->adType = Type::get_hammer;
    int completed = 0;
    handler->onComplete.AddListener([&] { ++completed; });
    const float timeOut = Mediation::TimeOut();
    handler->OnClicked();
    EXPECT_EQ(completed, 0) << "not at the click";
    world.StepSeconds(1.5f);
    world.Step(4);
    EXPECT_EQ(completed, 1);
    // The list is compared as a whole: the show event is reported and no start or failure event
    // accompanies it.
    EXPECT_EQ(GameEvents(), std::vector<std::string>{"ad_rewarded_show"});
    EXPECT_EQ(Mediation::TimeOut(), timeOut);
    EXPECT_FALSE(Alerted());
}

// With no video available, the click ends in a native alert. Stepping 1.5 seconds shows that no
// late payout or analytics event follows.
TEST_F(VideoComponentsTest, WithoutAVideoTheHandlerAlertsAndReportsNothing)
{
    SetAvailable(false);
    auto* handler = engine::SceneObject::Create("Watch")->AddComponent<VideoHandler>();
    handler->adType = Type::gift;
    int completed = 0;
    handler->onComplete.AddListener([&] { ++completed; });
    handler->OnClicked();
    world.StepSeconds(1.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(Alerted());
    EXPECT_TRUE(GameEvents().empty());
}

// The button is destroyed between the click and the payout, so the payout finds no component to
// notify and leaves a warning.
TEST_F(VideoComponentsTest, APayoutAfterTheButtonIsGoneIsSkippedWithALine)
{
    SetAvailable(true);
    engine::SceneObject* object = engine::SceneObject::Create("Watch");
    auto* handler = object->AddComponent<VideoHandler>();
    handler->adType = Type::gift;
    handler->OnClicked();
    engine::Object::Destroy(object);
    world.StepSeconds(1.5f);
    world.Step(4);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                     "VideoHandler: the reward was paid after its button was destroyed"));
}

// The first check needs no further event, since the button reads the current value when it is
// added to an active object. The second shows that it also follows later changes.
TEST_F(VideoComponentsTest, TheButtonReadsTheAvailabilityWhenEnabled)
{
    SetAvailable(true);
    engine::SceneObject* object = engine::SceneObject::Create("Button");
    auto* button = object->AddComponent<VideoButton>();
    EXPECT_TRUE(button->State());
    SetAvailable(false);
    EXPECT_FALSE(button->State());
}

TEST_F(VideoComponentsTest, TheListenerRaisesOnlyOnAChange)
{
    SetAvailable(true);
    engine::SceneObject* object = engine::SceneObject::Create("Listener");
    // The object stays inactive until both callbacks are attached; otherwise the value raised on
    // enabling would pass before anyone listened.
    object->SetActive(false);
    auto* listener = object->AddComponent<VideoListener>();
    std::vector<bool> heard;
    listener->listener.AddListener([&](bool v) { heard.push_back(v); });
    int changes = 0;
    listener->SubscribeDataChanged(
        [&](IDataProvider*, int flags, const engine::Value&)
        {
            EXPECT_EQ(flags, 65535);
            ++changes;
        });
    object->SetActive(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(changes, 1);

    // A notice on the bus alone is not enough. The listener compares the current availability with
    // the last value it raised and stays silent when they match.
    EventDispatcher::Instance().Dispatch(Velmar::EventType::RewardedAvailabilityChanged, std::any());
    EXPECT_EQ(heard, std::vector<bool>{true}) << "unchanged";

    // A shown video makes it unavailable; the close reports the change on the bus.
    Mediation::ShowRewardedVideo(Type::gift, nullptr, nullptr);
    world.StepSeconds(0.5f);
    EXPECT_EQ(heard, std::vector<bool>{true});
    rig->sdk->reloadAfterClose = false;
    // Availability drops while the video is still open, and the listener hears it once the close
    // has been processed within the next 1.5 seconds.
    rig->sdk->Fire([](Events& e) { e.rewardedVideoAvailabilityChanged.Raise(false); });
    world.StepSeconds(1.5f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(listener->GetData(), engine::Value(false));

    // Disabling ends the subscription, so the change back to true is not recorded.
    object->SetActive(false);
    SetAvailable(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "not listening while disabled";
}

} // namespace
