/*
 * Tests the ads debug popup on top of the facade with the simulated network as its client. The
 * popup is opened through the information popup or the facade's ShowDebugger, listens to the
 * client's load, failure and dismissal events while shown, and turns them into its loading flags,
 * error text and data-change notices. The tests change the simulated hit rate or call the client
 * directly, then let frames run so that the answers pass through the main-thread queue. The hit
 * rates live in a shared settings object, which the fixture puts back.
 */
#include "services/ads/MediationPopup.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/threading/Executor.h"
#include "core/threading/MainThreadExecutor.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "screens/stacked/AbstractPopupController.h"
#include "screens/stacked/GameInfoPopup.h"
#include "screens/stacked/PopupContainer.h"
#include "services/ads/Mediation.h"
#include "services/ads/editor/EditorMediation.h"
#include "services/ads/editor/EditorMediationSettings.h"
#include "services/consent/GdprController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

/// The simulated network under the facade, and a controller holding the information popup and the
/// ads debug popup.
class MediationPopupTest : public scenetest::SceneServicesTest
{
  protected:
    MediationPopupTest()
    {
        game::RegisterGameTypes();
        world.MakeScene("Test");
        GDPR::GdprController::ResetForTests();
        MainThreadExecutor::ClearForTests();
        engine::SceneObject* host = engine::SceneObject::Create("Executors");
        host->AddComponent<MainThreadExecutor>();
        host->AddComponent<Executor>();
        // The executors are in place before the facade is initialized, since the client's answers
        // and the facade's retries run on them.
        Mediation::ResetForTests([] { return std::make_unique<EditorMediation>(); });
        Mediation::Initialize();
        client = static_cast<EditorMediation*>(Mediation::Client());
        // A fixed seed makes the simulated network's random choices the same on each run.
        client->RandomSource().InitState(3);

        engine::SceneObject::BeginConstruction();
        engine::SceneObject* root = engine::SceneObject::Create("Popups");
        root->AddComponent<engine::RectTransform>();
        container = root->AddComponent<PopupContainer>();
        controller = root->AddComponent<PopupController>();
        info = MakePopup<GameInfoPopup>(root, "Info");
        popup = MakePopup<MediationPopup>(root, "Ads");
        // The controller gets its list before EndConstruction, so both popups can be found as soon
        // as the tree is complete.
        controller->popups = {engine::Ref<Velmar::Popup>(info), engine::Ref<Velmar::Popup>(popup)};
        engine::SceneObject::EndConstruction();
        popup->SubscribeDataChanged([this](IDataProvider*, int flags, const engine::Value&)
                                    { ++changes, lastFlags = flags; });
    }
    ~MediationPopupTest() override
    {
        // The second test lowers rewardedHit to 0 in the shared settings. Without this a later
        // test would inherit a network that misses its loads.
        EditorMediationSettings& s = EditorMediationSettings::Instance();
        s.interstitialHit = s.rewardedHit = 1.f;
        Mediation::ResetForTests();
        MainThreadExecutor::ClearForTests();
        GDPR::GdprController::ResetForTests();
    }

    // The popup is left inactive, so it stays hidden until the controller shows it.
    template <typename T> T* MakePopup(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* o = engine::SceneObject::Create(name, root->GetTransform());
        o->AddComponent<engine::RectTransform>();
        T* p = o->AddComponent<T>();
        o->SetActive(false);
        return p;
    }
    // Adds up the handlers on the six events the popup uses. The facade has handlers there too, so
    // tests compare with a count taken before the popup opens and not with zero.
    size_t Listening() const
    {
        return client->OnInterstitialLoadedEvent().Count() + client->OnInterstitialLoadFailedEvent().Count() +
               client->OnInterstitialDismissedEvent().Count() + client->OnRewardedAdLoadedEvent().Count() +
               client->OnRewardedAdLoadFailedEvent().Count() + client->OnRewardedAdDismissedEvent().Count();
    }

    EditorMediation* client = nullptr;
    PopupContainer* container = nullptr;
    PopupController* controller = nullptr;
    GameInfoPopup* info = nullptr;
    MediationPopup* popup = nullptr;
    int changes = 0;
    int lastFlags = 0;
};

// Opens the popup three times, by different routes and with different ways of closing. An opening
// must add one handler to each of the six events and a dismissal must take them off at its start;
// handlers left behind would make a later count facadeOnly + 12 instead of + 6.
TEST_F(MediationPopupTest, OpenedFromTheInformationPopupItListensOnlyWhileShownOncePerOpening)
{
    const size_t facadeOnly = Listening();
    controller->Show<GameInfoPopup>(false, engine::Value(), false, true);
    world.Step();
    info->ShowMediationPopup();
    EXPECT_EQ(container->Current(), popup);
    EXPECT_EQ(Listening(), facadeOnly + 6);
    EXPECT_EQ(changes, 1) << "a change as it begins to show";
    EXPECT_EQ(lastFlags, 65535);
    EXPECT_EQ(popup->Name(), "EditorMediation");
    // Lets the opening finish before the dismissal is asked for.
    world.StepSeconds(0.4f);

    popup->Dismiss(true, 0.2f);
    EXPECT_EQ(Listening(), facadeOnly) << "unsubscribed as its dismissal begins";
    world.StepSeconds(0.3f);
    EXPECT_EQ(container->Current(), info) << "the information popup resumes";

    Mediation::ShowDebugger();
    world.StepSeconds(0.4f);
    popup->OnCloseButtonClicked();
    world.StepSeconds(0.3f);
    Mediation::ShowDebugger();
    EXPECT_EQ(container->Current(), popup);
    EXPECT_EQ(Listening(), facadeOnly + 6) << "a second opening adds its handlers once";
    world.StepSeconds(0.4f);
    popup->Dismiss(false, 0.2f);
    EXPECT_EQ(Listening(), facadeOnly);
}

// Follows a rewarded load through a miss and then a hit. The loading state starts with the
// request, hides the load option and ends only when the answer arrives, after which the popup
// offers either another load or the show.
TEST_F(MediationPopupTest, LoadShowsTheLoadingStateUntilTheNetworkAnswers)
{
    world.StepSeconds(1.1f); // the simulated network is ready after a second
    Mediation::ShowDebugger();
    world.StepSeconds(0.4f);
    world.StepSeconds(6.f); // the facade's own first loads land
    EXPECT_TRUE(popup->InterstitialAvailable());
    EXPECT_TRUE(popup->ShoudlShowInterstitial());

    // A miss: the facade retries on its own; the popup shows the error once the failure arrives.
    EditorMediationSettings::Instance().rewardedHit = 0.f;
    client->ExpireRewarded();
    world.Step(3);
    EXPECT_FALSE(popup->RewardedAvailable());
    popup->LoadRewarded();
    EXPECT_TRUE(popup->ShoudlShowRewardedLoading());
    EXPECT_FALSE(popup->ShoudlLoadRewarded());
    EXPECT_TRUE(popup->Error.empty());
    // Runs past the simulated load time; the three extra frames then carry the queued answer to
    // the popup.
    world.StepSeconds(5.1f);
    world.Step(3);
    EXPECT_FALSE(popup->RewardedLoading);
    EXPECT_EQ(popup->Error, "Error load Rewarded ");
    EXPECT_TRUE(popup->ShoudlLoadRewarded());

    EditorMediationSettings::Instance().rewardedHit = 1.f;
    popup->LoadRewarded();
    EXPECT_TRUE(popup->Error.empty()) << "a new load clears the error";
    world.StepSeconds(5.1f);
    world.Step(3);
    EXPECT_TRUE(popup->ShoudlShowRewarded());
    EXPECT_FALSE(popup->ShoudlShowRewardedLoading());
}

// Raises the failure on the client itself, which gives the network's error a known text; the popup
// appends it to its own, "Error load Interstitial " + "no fill".
TEST_F(MediationPopupTest, AFailedInterstitialLoadNamesTheNetworksError)
{
    Mediation::ShowDebugger();
    popup->LoadInterstitial();
    EXPECT_TRUE(popup->ShoudlShowInterstitialLoading());
    client->OnInterstitialLoadFailed("", "no fill");
    world.Step(2);
    EXPECT_EQ(popup->Error, "Error load Interstitial no fill");
    EXPECT_FALSE(popup->InterstitalLoading);
    // Taken after the failure has been handled, so the difference of one belongs to the dismissal
    // alone.
    const int before = changes;
    client->OnInterstitialDismissed("");
    world.Step(2);
    EXPECT_EQ(changes, before + 1);
}

} // namespace
