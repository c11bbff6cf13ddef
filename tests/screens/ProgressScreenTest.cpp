/*
 * Plays the progress screen and the bonus offer of the navigation bar through simulated time, with
 * a scripted ad SDK answering the videos. The fixture wires two hammer items, their shared cost,
 * the registry and the shipped animator into the globals. A test sets the stored progress, opens
 * the screen, runs the clock and then reads the views, the saved progress and the recorded
 * analytics. The screen hands control back through a callback that counts into a field, so tests
 * can tell waiting from continuing and catch a second call.
 */
#include "ScreensTestSupport.h"

#include "core/config/AdsConfig.h"
#include "core/config/ConfigManager.h"
#include "core/config/GlobalConfig.h"
#include "crafting/level/BonusData.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/motion/AnimationAssets.h"
#include "engine/motion/Animator.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/menu/BonusView.h"
#include "screens/menu/PopupNav.h"
#include "screens/progress/PopupProgress.h"
#include "screens/progress/ProgressItemsConfig.h"
#include "screens/shop/HammerData.h"
#include "screens/shop/ShopHammerManager.h"

#include "services/ads/AdsTestSupport.h"
#include "support/ScriptedAdSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using screenstest::Construction;
using Answer = testsupport::ScriptedAdSdk::Answer;

// Replaces the restart with a counter, so a test can see that a replay was requested without
// running one.
class RestartCounter : public GameManager
{
  public:
    void Restart() override { ++restarts; }
    int restarts = 0;
};

/// The progress screen with the shipped animations over two hammer progress items, and the navigation
/// bar's bonus offer.
class ProgressScreenTest : public screenstest::ScreensTest
{
  protected:
    ProgressScreenTest()
    {
        ads = std::make_unique<adstest::AdsRig>();
        // Videos answer half a second after they are requested, so a test has to run longer than
        // that to see the outcome.
        ads->sdk->answerSeconds = 0.5f;
        ads->sdk->Fire([](engine::AdSdkEvents& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
        world.Step(3);
        // With a total of 1 a stored amount reads directly as a fraction: 0.6 shows as 60%.
        cost.total = 1.f;
        for (int i = 0; i < 2; ++i)
        {
            auto item = std::make_unique<HammerData>();
            item->SetName("hammer" + std::to_string(i));
            item->cost = &cost;
            item->outline = engine::Sprite::Create(nullptr, engine::Rect{});
            item->filling = engine::Sprite::Create(nullptr, engine::Rect{});
            item->rendering = engine::Sprite::Create(nullptr, engine::Rect{});
            // The config gets the raw pointer before the next line moves the item away, after
            // which item is null. The objects stay at the same address while the vector grows,
            // since it holds unique pointers; the vector remains their owner.
            config.m_shopItems.emplace_back(item.get());
            items.push_back(std::move(item));
        }
        Construction construction;
        auto* globals = Make("Globals")->AddComponent<Globals>();
        auto* configs = globals->GetSceneObject()->AddComponent<ConfigManager>();
        configs->m_progressItemsConfig = &config;
        globals->configManager = configs;
        game = Add<RestartCounter>("GameManager");
        globals->gameManager = game;
        hammers = Add<ShopHammerManager>("Hammers");
        for (const auto& item : items)
            hammers->allData.emplace_back(item.get());
        globals->shopHammerManager = hammers;

        engine::SceneObject* root = Make("Popups");
        globals->popupManager = root->AddComponent<PopupManager>();
        progress = Add<PopupProgress>("Progress", root);
        engine::SceneObject* screen = progress->GetSceneObject();
        progress->textPercentView = Add<engine::Text>("Percent", screen);
        progress->outline = Add<engine::UiImage>("Outline", screen);
        progress->filled = Add<engine::UiImage>("Filled", screen);
        progress->rendered = Add<engine::UiImage>("Rendered", screen);
        progress->buttonGroup = Make("Buttons", screen);
        progress->idleTime = 0.8f;
        progress->anim = screen->AddComponent<engine::Animator>();
        progress->anim->SetController(
            engine::Resources::Load<engine::AnimatorControllerAsset>("Animations/Progress")->Controller());
        screen->SetActive(false);

        nav = Add<PopupNav>("Nav", root);
        bonus = Add<BonusView>("Bonus", nav->GetSceneObject());
        bonus->m_rootPopup = Make("Panel", bonus->GetSceneObject());
        bonus->m_rootButton = Make("Button", bonus->GetSceneObject());
        bonus->m_rootPopup->SetActive(false);
        bonus->m_rootButton->SetActive(false);
        bonus->m_bonusSprite = Add<engine::UiImage>("BonusPicture", bonus->GetSceneObject());
        bonus->m_buttonSprite = Add<engine::UiImage>("ButtonPicture", bonus->GetSceneObject());
        nav->bonusView = bonus;
        // Ended by hand, ahead of the destructor, so that whatever this triggers is still wiped
        // from the recording by the next line.
        construction.End();
        recording.Clear();
    }
    // Members are destroyed in reverse order of declaration, which would leave the ad rig until
    // last. Resetting it here takes it down while the screens' data and the base fixture still
    // exist.
    ~ProgressScreenTest() override { ads.reset(); }

    void Run(float seconds)
    {
        // The small tolerance keeps rounding in the summed frame times from adding one more frame.
        // The loop below is also capped, so a clock that stands still cannot hang the test.
        const double end = engine::Time::TimeSinceStartAsDouble() + seconds - 1e-6;
        for (int i = 0; i < 100000 && engine::Time::TimeSinceStartAsDouble() < end; ++i)
            world.Step();
    }
    float Progress(int item) const { return cost.GetProgress(items[static_cast<size_t>(item)]->Id()); }
    // Counts entries that start with the event and contain the popup name. Both are matched as
    // leading text, so a longer name beginning the same way would count too.
    int Sent(const std::string& event, const std::string& popup) const
    {
        int count = 0;
        for (const std::string& entry : recording.Entries())
            if (entry.rfind("analytics4.LogEvent(" + event, 0) == 0 &&
                entry.find("popup_name=" + popup) != std::string::npos)
                ++count;
        return count;
    }
    bool Buttons() const { return progress->buttonGroup->ActiveSelf(); }

    std::unique_ptr<adstest::AdsRig> ads;
    ProgressCost cost;
    ProgressItemsConfig config;
    std::vector<std::unique_ptr<HammerData>> items;
    RestartCounter* game = nullptr;
    ShopHammerManager* hammers = nullptr;
    PopupProgress* progress = nullptr;
    PopupNav* nav = nullptr;
    BonusView* bonus = nullptr;
    int done = 0;
};

TEST_F(ProgressScreenTest, APartFillLeavesAfterTheIdleTimeAndContinuesOnce)
{
    cost.SetCurrent("hammer0", 0.6f);
    // One item already done makes each level worth a third, so the bar goes from 0.6 to 0.9333 and
    // stops short of full.
    GameData::ProgressDoneCount()->SetValue(1);
    progress->Open([this] { ++done; });
    EXPECT_TRUE(progress->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(progress->outline->GetSprite(), items[0]->Outline());
    EXPECT_EQ(progress->textPercentView->GetText(), "60%");
    EXPECT_FALSE(Buttons());
    Run(0.75f);
    EXPECT_GT(progress->filled->FillAmount(), 0.6f) << "filling during the half second";
    // Now at 1.25 s: the fill is finished and stored, but the idle time has not run out, so the
    // callback is still pending.
    Run(0.5f);
    EXPECT_NEAR(progress->filled->FillAmount(), 0.9333f, 1e-3f);
    EXPECT_EQ(progress->textPercentView->GetText(), "93%");
    EXPECT_NEAR(Progress(0), 0.9333f, 1e-3f);
    EXPECT_EQ(done, 0);
    Run(1.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(progress->GetSceneObject()->ActiveSelf());
    Run(2.f);
    EXPECT_EQ(done, 1) << "the continuation runs once";
    EXPECT_FALSE(Buttons());
    EXPECT_EQ(GameData::ProgressDoneCount()->Value(), 1);
}

TEST_F(ProgressScreenTest, AFullItemWaitsAndUnlocksForAVideo)
{
    // Half full is enough here: the step for the first item takes it to the end, which brings up
    // the buttons in place of the automatic exit.
    cost.SetCurrent("hammer0", 0.5f);
    progress->Open([this] { ++done; });
    Run(2.f);
    EXPECT_TRUE(Buttons());
    EXPECT_EQ(progress->textPercentView->GetText(), "");
    EXPECT_EQ(progress->rendered->GetSprite(), items[0]->Rendering());
    EXPECT_EQ(engine::Preferences::GetInt(Globals::CurrentProgressHammerIdKey, 0), 1);
    EXPECT_EQ(GameData::ProgressDoneCount()->Value(), 1);
    EXPECT_FLOAT_EQ(GameData::PercentIncreaseProgress(), 1.f / 3.f) << "the next item takes three levels";
    EXPECT_EQ(Sent("offer_show_popup", "unlock_hammer"), 1);
    // Far longer than the 0.8 s idle time, to show that a full item does not leave by itself.
    Run(3.f);
    EXPECT_EQ(done, 0) << "the buttons decide";

    progress->WatchAds();
    // Long enough for the video's answer at 0.5 s but not for the closing, so the hammer is
    // already unlocked and current while the callback is still to come.
    Run(0.8f);
    EXPECT_TRUE(items[0]->Unlocked());
    EXPECT_EQ(hammers->CurrentData(), items[0].get());
    EXPECT_FALSE(Buttons());
    EXPECT_EQ(Sent("offer_accept_popup", "unlock_hammer"), 1);
    EXPECT_EQ(done, 0);
    Run(2.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(progress->GetSceneObject()->ActiveSelf());
}

TEST_F(ProgressScreenTest, DecliningAFullItemStartsItAgain)
{
    cost.SetCurrent("hammer1", 0.9f);
    // The first hammer has to be unlocked before opening, so that the screen picks the second one.
    items[0]->Unlock();
    progress->Open([this] { ++done; });
    Run(2.f);
    ASSERT_TRUE(Buttons());
    progress->Continue();
    // Declining empties the bar and leaves the hammer locked, so it has to be filled again from
    // zero.
    EXPECT_FLOAT_EQ(Progress(1), 0.f);
    EXPECT_FALSE(items[1]->Unlocked());
    EXPECT_EQ(Sent("offer_skip_popup", "unlock_hammer"), 1);
    Run(1.f);
    EXPECT_EQ(done, 1);
}

TEST_F(ProgressScreenTest, AFailedVideoKeepsTheButtons)
{
    cost.SetCurrent("hammer0", 0.5f);
    progress->Open([this] { ++done; });
    Run(2.f);
    // Queued before the request, so this video closes without a reward. The screen must then stay
    // as it was, with the choice still open.
    ads->sdk->QueueAnswer(Answer::ClosedWithoutReward);
    progress->WatchAds();
    Run(2.f);
    EXPECT_TRUE(Buttons());
    EXPECT_FALSE(items[0]->Unlocked());
    EXPECT_EQ(done, 0);
}

TEST_F(ProgressScreenTest, NothingLockedContinuesAtOnce)
{
    for (const auto& item : items)
        item->Unlock();
    progress->Open([this] { ++done; });
    // No frame is stepped: the callback runs inside Open, so a caller must be ready for it before
    // Open returns.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(progress->GetSceneObject()->ActiveSelf());
}

TEST_F(ProgressScreenTest, TheBonusPanelComesAfterTheFirstLevelsAndReportsOnlyChanges)
{
    BonusData data;
    data.m_bonusSprite = engine::Sprite::Create(nullptr, engine::Rect{});
    const int after = GlobalConfig::Instance()->adsConfig->ShowBonusPopupAfterLevel();
    // The levels 2 and 3 used below are chosen around this setting, so the test stops if the
    // config changes.
    ASSERT_EQ(after, 2);
    // At the configured level only the button shows; the panel needs a level above it.
    GameData::LeveIndex()->SetValue(2);
    nav->LoadingBonusView(&data);
    EXPECT_TRUE(bonus->m_rootButton->ActiveSelf()) << "the button from the first bonus level";
    EXPECT_FALSE(bonus->m_rootPopup->ActiveSelf());
    EXPECT_EQ(bonus->m_buttonSprite->GetSprite(), data.m_bonusSprite.Get());

    GameData::LeveIndex()->SetValue(3);
    nav->LoadingBonusView(&data);
    nav->LoadingBonusView(&data);
    EXPECT_TRUE(bonus->m_rootPopup->ActiveSelf());
    // Three loads so far have sent a single show event, as repeating the call while the panel is
    // up adds none.
    EXPECT_EQ(Sent("offer_show_popup", "bonus_level"), 1);
    nav->HideBonusView();
    nav->HideBonusView();
    EXPECT_FALSE(bonus->m_rootButton->ActiveSelf());
    EXPECT_EQ(Sent("offer_skip_popup", "bonus_level"), 1);
}

TEST_F(ProgressScreenTest, TheBonusButtonReplaysTheLevelAsItsBonusAfterAVideo)
{
    GameData::isBonusLevel = false;
    nav->StartBonusLevel();
    // The request alone must not restart; that waits for the video's answer half a second later.
    EXPECT_EQ(game->restarts, 0);
    Run(1.f);
    EXPECT_TRUE(GameData::isBonusLevel);
    EXPECT_EQ(Sent("offer_accept_popup", "bonus_level"), 1);
    EXPECT_EQ(game->restarts, 1);
    // The flag is static and would otherwise carry over into later tests.
    GameData::isBonusLevel = false;
}

} // namespace
