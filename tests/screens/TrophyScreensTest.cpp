/*
 * Checks how the trophy room's tabs, the replay offer, the settings, the developer panel and the
 * purchase screen behave, on a small scene wired by hand and without pictures. The constructor
 * prepares ads and network, builds the scene with the screens from AddScreens, and initializes the
 * room. Tests then set GameData, open a screen, call its button handlers, let time pass with Run
 * where something fades or answers late, and read the fields back. GameData, the PopupDebug flags
 * and GlobalConfig are shared state, so values a test depends on are set before the screen opens.
 */
#include "crafting/trophy/TrophyRoomTestSupport.h"

#include "core/config/GlobalConfig.h"
#include "core/sound/SettingsConfig.h"
#include "core/state/GameData.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/hud/AStarView.h"
#include "screens/hud/StarsView.h"
#include "screens/hud/TextFormatView.h"
#include "screens/menu/HelpTextView.h"
#include "screens/menu/ListStageMenuView.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupNav.h"
#include "screens/popups/PopupBuy.h"
#include "screens/popups/PopupDebug.h"
#include "screens/popups/PopupSettings.h"
#include "screens/shop/AbstractCost.h"
#include "screens/trophies/Carousel.h"
#include "screens/trophies/ConfirmView.h"
#include "screens/trophies/ToggleView.h"

#include "services/ads/AdsTestSupport.h"
#include "support/ScriptedAdSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using trophytest::TrophyRoomTest;

/// The room of the trophy tests with the room's overlay carousel (three tabs), the replay offer's stars,
/// text and confirm overlay, and the settings, developer and purchase screens.
class TrophyScreensTest : public TrophyRoomTest
{
  protected:
    // Build has to be called from this class and not from a base constructor: a virtual call made
    // during a base's construction would not reach the AddScreens override here. The pointer
    // members already hold their null defaults when this body runs, so what AddScreens stores in
    // them stays.
    TrophyScreensTest()
    {
        ads = std::make_unique<adstest::AdsRig>();
        // An ad answers after half a second, so a test that watches one must run longer than that;
        // the purchase test runs a full second.
        ads->sdk->answerSeconds = 0.5f;
        ads->sdk->Fire([](engine::AdSdkEvents& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
        world.Step(3);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
        // The tests count on 21 levels, numbered 0 to 20: level 0 belongs to the first tab, 10 to
        // the second and 19 to the third.
        Build(21, 3);
        room->Initialize();
        // Drops what the setup recorded, so that Sent sees only entries made by the test itself.
        recording.Clear();
    }

    // Fields are wired here, while the scene is being built, so that creation callbacks find them
    // set. The trophies and replay screens must already exist, as they serve as parents.
    void AddScreens(engine::SceneObject* popupRoot) override
    {
        carousel = Add<Carousel>("Carousel", trophiesScreen->GetSceneObject());
        carousel->m_trophiesPopup = trophiesScreen;
        for (int i = 0; i < 3; ++i)
        {
            auto* tab = Add<ToggleView>("Tab" + std::to_string(i), carousel->GetSceneObject());
            tab->m_image = tab->GetSceneObject()->AddComponent<engine::UiImage>();
            tab->m_button = tab->GetSceneObject()->AddComponent<engine::Button>();
            // The position in this list is the shelf number: tab 0 moves the room to shelf 0.
            carousel->m_toggles.push_back(tab);
        }
        stars = Add<StarsView>("Stars", restartScreen->GetSceneObject());
        // Only one star is made by hand. The screen fills its own list from it, and the replay
        // test expects five entries there.
        auto* star = Add<AStarView>("Star", stars->GetSceneObject());
        star->objOn = Make("On", star->GetSceneObject());
        star->objOff = Make("Off", star->GetSceneObject());
        stars->aStarView = star;
        restartScreen->m_starView = stars;
        price = Add<TextFormatView>("Price", restartScreen->GetSceneObject());
        // The second slot receives the number of replay coins, so three coins read "1 of 3".
        price->format = "{0} of {1}";
        price->textView = price->GetSceneObject()->AddComponent<engine::Text>();
        restartScreen->m_textFormat = price;
        confirm = Add<ConfirmView>("Confirm", restartScreen->GetSceneObject());
        confirm->m_backgroundImage = Add<engine::UiImage>("Background", confirm->GetSceneObject());
        confirm->m_contentTransform = Make("Content", confirm->GetSceneObject())->GetTransform();
        // The overlay starts hidden, so finding it active later proves that the restart button
        // opened it.
        confirm->GetSceneObject()->SetActive(false);
        restartScreen->m_confirmView = confirm;

        settings = Add<PopupSettings>("Settings", popupRoot);
        settings->m_vibrateImage = Add<engine::UiImage>("Vibrate", settings->GetSceneObject());
        settings->m_instagrammButtonReward = Make("Follow", settings->GetSceneObject());
        follow.m_url = "https://example.org/craftball";
        // The screen keeps a pointer to a member of the fixture, as it does for the config below,
        // so neither may be replaced by a local variable.
        settings->m_instagrammCost = &follow;
        settingsConfig.m_host = "example.org";
        // The follow test starts from zero money and expects exactly this amount, once.
        settingsConfig.m_subscribtionReward = 5000;
        settings->m_settingsConfig = &settingsConfig;
        // The two sprites have no picture, but they are separate objects, and the vibration test
        // tells them apart by pointer.
        settings->m_vibrateOnSprite = engine::Sprite::Create(nullptr, engine::Rect{});
        settings->m_vibrateOffSprite = engine::Sprite::Create(nullptr, engine::Rect{});
        settings->GetSceneObject()->SetActive(false);

        buy = Add<PopupBuy>("Buy", popupRoot);
        buy->textView = Add<engine::Text>("Price", buy->GetSceneObject());
        buy->buttonBuy = Add<engine::Button>("BuyButton", buy->GetSceneObject());
        buy->GetSceneObject()->SetActive(false);

        debug = Add<PopupDebug>("Debug", popupRoot);
        debug->GetSceneObject()->SetActive(false);
        nav = Add<PopupNav>("Nav", popupRoot);
        gameScreen = Add<PopupGame>("Game", popupRoot);
        gameScreen->helpTextView = Add<HelpTextView>("Help", gameScreen->GetSceneObject());
        // The stage row and the help text are here for SwitchUI, which hides both of them along
        // with the navigation popup.
        stageRow = Add<ListStageMenuView>("Stages", gameScreen->GetSceneObject());
    }
    // Members are destroyed in reverse order, which would leave the rig for last as the first one
    // declared. The reset ends it before the others, while the base's world still exists. The two
    // flags are static and would otherwise carry over into the next test.
    ~TrophyScreensTest() override
    {
        ads.reset();
        PopupDebug::Showing = false;
        PopupDebug::chromakeyOn = false;
    }

    // Sends one drag event whose total distance and last step are both dx. It does not press
    // first: the carousel allows one shelf per press, so a further move needs Press before it.
    void Drag(float dx, float fromX = 500.f)
    {
        engine::PointerEventData data;
        data.pressPosition = {fromX, 300.f};
        data.position = {fromX + dx, 300.f};
        data.delta = {dx, 0.f};
        carousel->OnDrag(data);
    }
    // Only the press itself counts here; the event keeps its default values.
    void Press()
    {
        engine::PointerEventData data;
        carousel->OnPointerDown(data);
    }
    bool TabShown(int i) const
    {
        return carousel->m_toggles[static_cast<size_t>(i)]->GetSceneObject()->ActiveSelf();
    }
    // Finds the text anywhere inside an entry, so a part such as "type=get_color" is enough.
    bool Sent(const std::string& text) const
    {
        for (const std::string& entry : recording.Entries())
            if (entry.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::unique_ptr<adstest::AdsRig> ads;
    Carousel* carousel = nullptr;
    StarsView* stars = nullptr;
    TextFormatView* price = nullptr;
    ConfirmView* confirm = nullptr;
    PopupSettings* settings = nullptr;
    InstagrammCost follow;
    SettingsConfig settingsConfig;
    PopupBuy* buy = nullptr;
    PopupDebug* debug = nullptr;
    PopupNav* nav = nullptr;
    PopupGame* gameScreen = nullptr;
    ListStageMenuView* stageRow = nullptr;
};

TEST_F(TrophyScreensTest, OneShelfHidesEveryTab)
{
    // With a single shelf there is nothing to choose between, so even the first tab is hidden.
    trophiesScreen->Open();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(TabShown(i));
}

TEST_F(TrophyScreensTest, TabsShowOnePerFilledShelfAndSelectTheCurrentOne)
{
    // The record and the current level come before Show, and the popup is opened last, when the
    // room already knows its shelves. This one record for level 19 is enough to bring up all three
    // tabs.
    GameData::SetTrophyData(Record(19, true));
    levelList.m_levelId = 19;
    room->Show(true);
    trophiesScreen->Open();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(TabShown(i)) << i;
    // Level 19 belongs to the third tab, so index 2 must be the selected one.
    EXPECT_EQ(carousel->m_selectedToggle.Get(), carousel->m_toggles[2].Get());
    EXPECT_EQ(carousel->m_toggles[2]->m_image->GetColor(), carousel->m_toggles[2]->m_selectedColor);

    // Goes through the button's click event rather than a method of the carousel, so the
    // subscription made by the screen is tested too.
    carousel->m_toggles[0]->m_button->OnClick().Invoke();
    EXPECT_EQ(room->CurrentShelfIndex(), 0) << "a tab click moves the room to its shelf";
    EXPECT_EQ(carousel->m_toggles[2]->m_image->GetColor(), carousel->m_toggles[2]->m_unselectedColor);
}

TEST_F(TrophyScreensTest, ASwipeMovesOneShelfPerPress)
{
    // A record for level 10 fills the second shelf, while current level 0 makes the room start on
    // the first.
    GameData::SetTrophyData(Record(10, true));
    levelList.m_levelId = 0;
    room->Show(true);
    trophiesScreen->Open();
    ASSERT_TRUE(TabShown(1));
    EXPECT_FALSE(TabShown(2)) << "two shelves hold trophies";
    Press();
    // A positive distance leads to the next shelf and a negative one to the previous; 12 is enough
    // for a swipe and 5 is not.
    Drag(12.f);
    EXPECT_EQ(room->CurrentShelfIndex(), 1);
    Drag(12.f);
    EXPECT_EQ(room->CurrentShelfIndex(), 1) << "one shelf per press";
    Press();
    // Three toggles exist, but only two are shown, and the last shown one sets the limit.
    Drag(12.f);
    EXPECT_EQ(room->CurrentShelfIndex(), 1) << "no shelf beyond the last shown tab";
    Press();
    Drag(-5.f);
    EXPECT_EQ(room->CurrentShelfIndex(), 1) << "a small move is no swipe";
    // No new press comes before this drag. It still moves the room, so the small move before it
    // did not use up the press.
    Drag(-12.f);
    EXPECT_EQ(room->CurrentShelfIndex(), 0);
    Press();
    Drag(-12.f);
    EXPECT_EQ(room->CurrentShelfIndex(), 0) << "nothing left of the first shelf";
}

TEST_F(TrophyScreensTest, ReplayOfferShowsStarsPriceAndTheButtonOnlyWithACoin)
{
    GameData::ReplayCoins()->SetValue(0);
    restartScreen->Open(3);
    EXPECT_EQ(stars->listStar.size(), 5u);
    EXPECT_EQ(stars->CurrentStarOn, 3);
    // The first number is the price of one coin, the second the coins owned.
    EXPECT_EQ(price->textView->GetText(), "1 of 0");
    EXPECT_FALSE(restartScreen->m_restartButton->ActiveSelf());
    EXPECT_FLOAT_EQ(restartScreen->m_canvasGropup->Alpha(), 0.f);
    // The comparison with 1 has practically no tolerance, so the fade must be over within 0.4
    // seconds.
    Run(0.4f);
    EXPECT_FLOAT_EQ(restartScreen->m_canvasGropup->Alpha(), 1.f);

    GameData::ReplayCoins()->SetValue(3);
    // Opened again without closing in between: the text and the button must follow the new coin
    // count, not the first opening.
    restartScreen->Open(5);
    EXPECT_EQ(price->textView->GetText(), "1 of 3");
    EXPECT_TRUE(restartScreen->m_restartButton->ActiveSelf());
}

TEST_F(TrophyScreensTest, TheConfirmOverlayAsksBeforeAReplay)
{
    std::vector<bool> closed;
    // Collects the value of each closing, so the test sees both whether the event was raised and
    // how often.
    restartScreen->EventClosed.Add([&](bool restart) { closed.push_back(restart); });
    GameData::ReplayCoins()->SetValue(1);
    restartScreen->Open(2);
    restartScreen->OnRestartButtonClick();
    EXPECT_TRUE(confirm->GetSceneObject()->ActiveSelf());
    // The overlay starts fully transparent, with its content shrunk to nothing, and grows from
    // there. The background stops at 0.7, not 1, so the offer stays visible behind it.
    EXPECT_FLOAT_EQ(confirm->m_backgroundImage->GetColor().a, 0.f);
    EXPECT_FLOAT_EQ(confirm->m_contentTransform->LocalScale().x, 0.f);
    Run(0.4f);
    EXPECT_NEAR(confirm->m_backgroundImage->GetColor().a, 0.7f, 1e-3f);
    EXPECT_NEAR(confirm->m_contentTransform->LocalScale().x, 1.f, 1e-3f);

    // A refusal hides the overlay at once, without a fade, and raises no closing event.
    confirm->OnButtonClick(false);
    EXPECT_FALSE(confirm->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(restartScreen->GetSceneObject()->ActiveSelf()) << "no: the offer stays";
    EXPECT_TRUE(closed.empty());

    restartScreen->OnRestartButtonClick();
    confirm->OnButtonClick(true);
    // Comparing the whole list also shows that the earlier refusal left nothing in it and that the
    // event came once.
    EXPECT_EQ(closed, std::vector<bool>{true}) << "raised before the fade ends";
    EXPECT_TRUE(restartScreen->GetSceneObject()->ActiveSelf());
    Run(0.4f);
    EXPECT_FALSE(restartScreen->GetSceneObject()->ActiveSelf());
}

TEST_F(TrophyScreensTest, SettingsSwitchVibrationPayTheFollowOnceAndOpenThePages)
{
    // Set before Open, because the sprite shown on opening follows this value.
    GameData::VibrateOn()->SetValue(true);
    settings->Open();
    EXPECT_EQ(settings->m_vibrateImage->GetSprite(), settings->m_vibrateOnSprite.Get());
    EXPECT_TRUE(settings->m_instagrammButtonReward->ActiveSelf());
    settings->OnVibrateButtonClick();
    EXPECT_FALSE(GameData::VibrateOn()->Value());
    EXPECT_EQ(settings->m_vibrateImage->GetSprite(), settings->m_vibrateOffSprite.Get());
    settings->OnVibrateButtonClick();
    EXPECT_EQ(settings->m_vibrateImage->GetSprite(), settings->m_vibrateOnSprite.Get());

    GameData::Money()->SetValue(0);
    // The first click pays 5000 and removes the reward mark; the second leaves the money at 5000.
    settings->OnInstagramButtonClick();
    EXPECT_DOUBLE_EQ(GameData::Money()->Value(), 5000.0);
    EXPECT_FALSE(settings->m_instagrammButtonReward->ActiveSelf());
    settings->OnInstagramButtonClick();
    EXPECT_DOUBLE_EQ(GameData::Money()->Value(), 5000.0) << "the second answer is a failure";

    settings->OnTermsButtonClick();
    settings->OnPrivacyPolicyButtonClick();
    const std::vector<std::string> urls = engine::Application::OpenedUrls();
    // The list may hold pages opened before these two, so they are read from its end. The
    // assertion must come first: with fewer than two entries, size() - 2 would wrap round to a
    // huge index.
    ASSERT_GE(urls.size(), 2u);
    EXPECT_EQ(urls[urls.size() - 2], settingsConfig.TermsUrl());
    EXPECT_EQ(urls.back(), settingsConfig.PrivacyUrl());
}

TEST_F(TrophyScreensTest, DeveloperPanelActions)
{
    // The registry cannot open it; its object can.
    debug->Open();
    EXPECT_FALSE(debug->GetSceneObject()->ActiveSelf());
    debug->ShowPanel();
    EXPECT_TRUE(PopupDebug::Showing);

    debug->SwitchChromakey();
    EXPECT_TRUE(PopupDebug::chromakeyOn);
    EXPECT_EQ(gameCamera->BackgroundColor(), debug->chromakeyColor);
    debug->SwitchChromakey();
    EXPECT_EQ(gameCamera->BackgroundColor(), debug->normalColor);

    // Opened first so that the check after SwitchUI means something; a popup that was already
    // closed would pass it anyway.
    nav->Open();
    debug->SwitchUI();
    EXPECT_FALSE(nav->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(gameScreen->helpTextView->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(stageRow->GetSceneObject()->ActiveSelf());
    // The second call undoes the first, which is checked on the stage row.
    debug->SwitchUI();
    EXPECT_TRUE(stageRow->GetSceneObject()->ActiveSelf());

    debug->SwitchNextButton();
    EXPECT_TRUE(debug->IsNextButton);

    // The starting value is remembered instead of assumed, and the second switch puts the shared
    // config back as it was.
    const bool god = GlobalConfig::Instance()->IsGodMode();
    debug->SwitchGodMode();
    EXPECT_NE(GlobalConfig::Instance()->IsGodMode(), god);
    debug->SwitchGodMode();

    GameData::ReplayCoins()->SetValue(1);
    GameData::Money()->SetValue(10);
    // Both calls add to the balance: 1 + 2 = 3 coins and 10 + 1000 = 1010 money.
    debug->AddCoin(2);
    debug->AddMoney(1000);
    EXPECT_DOUBLE_EQ(GameData::ReplayCoins()->Value(), 3.0);
    EXPECT_DOUBLE_EQ(GameData::Money()->Value(), 1010.0);

    debug->Close();
    EXPECT_FALSE(PopupDebug::Showing);
}

TEST_F(TrophyScreensTest, LevelSkippingUnlocksTheTrophyOfTheLevelLeft)
{
    GameData::LeveIndex()->SetValue(0);
    // At index 0 there is no earlier level, so the index stays and the game is not restarted.
    debug->PreviousLevel();
    EXPECT_EQ(GameData::LeveIndex()->Value(), 0);
    EXPECT_EQ(game->restarts, 0);

    GameData::LeveIndex()->SetValue(23);
    debug->PreviousLevel();
    EXPECT_EQ(GameData::LeveIndex()->Value(), 22);
    // The trophy belongs to the level being left, not the one reached: 23 % 21 = 2, hence "l2".
    EXPECT_TRUE(GameData::GetTrophyData("l2")) << "23 mod 21 levels";
    EXPECT_TRUE(GameData::isShowLevelForce);
    EXPECT_EQ(GameData::RestartedLevelID, -1);
    EXPECT_EQ(game->restarts, 1);

    debug->NextLevel();
    EXPECT_EQ(GameData::LeveIndex()->Value(), 23);
    // This time level 22 is left, and 22 % 21 = 1, hence "l1", although the index goes up to 23.
    EXPECT_TRUE(GameData::GetTrophyData("l1"));
    EXPECT_EQ(game->restarts, 2);
}

TEST_F(TrophyScreensTest, PurchasePaysCoinsOrAVideo)
{
    int bought = 0;
    GameData::Money()->SetValue(100);
    buy->Open(Mediation::VideoHandler::Type::get_color, 250, [&] { ++bought; });
    EXPECT_EQ(buy->textView->GetText(), "250");
    EXPECT_FALSE(buy->buttonBuy->IsInteractable());
    // Calls the handler despite the disabled button. Neither the callback nor the balance may
    // react.
    buy->Buy();
    EXPECT_EQ(bought, 0) << "the coins are checked again";
    EXPECT_DOUBLE_EQ(GameData::Money()->Value(), 100.0);

    buy->BuyByAds();
    // One second covers the half second the ad takes to answer; the callback runs and the popup
    // closes by itself.
    Run(1.f);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(buy->GetSceneObject()->ActiveSelf());

    GameData::Money()->SetValue(300);
    // The button is judged anew at each opening: 300 coins cover the price of 250, and 50 remain
    // after buying.
    buy->Open(Mediation::VideoHandler::Type::get_color, 250, [&] { ++bought; });
    EXPECT_TRUE(buy->buttonBuy->IsInteractable());
    buy->Buy();
    EXPECT_EQ(bought, 2);
    EXPECT_DOUBLE_EQ(GameData::Money()->Value(), 50.0);
    EXPECT_TRUE(Sent("shop_buy_skin"));
    EXPECT_TRUE(Sent("type=get_color"));
    EXPECT_FALSE(buy->GetSceneObject()->ActiveSelf());
}

} // namespace
