#include "ScreensTestSupport.h"

#include "core/locator/CurrentCameraView.h"
#include "core/save/DataStoreAge.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "screens/effects/PopupFx.h"
#include "screens/hud/AStarView.h"
#include "screens/hud/StarsView.h"
#include "screens/hud/TextFormatView.h"
#include "screens/layout/ButtonNoThank.h"
#include "screens/menu/PopupNav.h"
#include "screens/popups/PopupGameOver.h"
#include "screens/popups/PopupGameResult.h"
#include "screens/shop/AbstractCost.h"
#include "services/ads/Mediation.h"

#include "services/ads/AdsTestSupport.h"
#include "support/ScriptedAdSdk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using screenstest::Construction;
using Answer = testsupport::ScriptedAdSdk::Answer;

class RecordingGameManager : public GameManager
{
  public:
    void Restart() override { ++restarts; }
    int restarts = 0;
};

// The locked switch steers the screens to the trophy path, and the calls are kept in order so a
// test can check the sequence as well as the fact.
class RecordingTrophies : public TrophiesShelfController
{
  public:
    bool HasLockedTrophies() const override { return locked; }
    void PreviewTrophy() override { calls.push_back("PreviewTrophy"); }
    void UnlockTrophy() override { calls.push_back("UnlockTrophy"); }
    bool locked = false;
    std::vector<std::string> calls;
};

/// The main scene's parts the result screens reach: level flow, model at (1, 2, 3), preview camera with
/// its offset, trophy room, and the registry with the result, game-over, navigation and effects screens.
class ResultScreensTest : public screenstest::ScreensTest
{
  protected:
    ResultScreensTest()
    {
        ads = std::make_unique<adstest::AdsRig>();
        // A video takes one second to answer, so money can be checked both before and after the
        // reward.
        ads->sdk->answerSeconds = 1.f;
        ads->sdk->Fire([](engine::AdSdkEvents& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
        world.Step(3);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
        DataStoreAge::LoadData();
        Build();
        // Comes last, so that events sent while the scene is set up cannot satisfy a later check.
        recording.Clear();
    }
    ~ResultScreensTest() override
    {
        ads.reset();
        // Reachability is global to the process and one test turns it off, so it is put back for
        // whatever runs next.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
    }

    // Supplies a single star as the template; the row grows to five from it when the screen opens.
    StarsView* MakeStars(engine::SceneObject* parent)
    {
        auto* stars = Add<StarsView>("Stars", parent);
        auto* templ = Add<AStarView>("Star", stars->GetSceneObject());
        templ->objOn = Make("On", templ->GetSceneObject());
        templ->objOff = Make("Off", templ->GetSceneObject());
        stars->aStarView = templ;
        return stars;
    }

    void Build()
    {
        Construction construction;
        auto* globals = Make("Globals")->AddComponent<Globals>();
        game = Add<RecordingGameManager>("GameManager");
        auto* model = Add<ModelController>("ModelController");
        modelView = Add<ModelView>("Model");
        modelView->GetTransform()->SetPosition({1.f, 2.f, 3.f});
        // Model and camera start hidden, so finding them active later proves that a screen showed
        // them.
        modelView->GetSceneObject()->SetActive(false);
        model->currentModel = modelView;
        camera = Add<CurrentCameraView>("PreviewCamera");
        camera->m_defaultOffset = {0.f, 1.f, -4.f};
        camera->GetSceneObject()->SetActive(false);
        trophies = Add<RecordingTrophies>("TrophyRoom");

        engine::SceneObject* root = Make("Popups");
        auto* popups = root->AddComponent<PopupManager>();
        result = Add<PopupGameResult>("Result", root);
        result->starsView = MakeStars(result->GetSceneObject());
        result->costView = Add<engine::Text>("Cost", result->GetSceneObject());
        result->textBtnXMoney = Add<TextFormatView>("XMoney", result->GetSceneObject());
        result->textBtnXMoney->format = "x{0}";
        result->textBtnXMoney->textView = Add<engine::Text>("XMoneyText", result->GetSceneObject());
        result->m_instagrammButton = Make("Follow", result->GetSceneObject());
        follow.m_url = "https://example.org/craftball";
        result->m_instagrammCost = &follow;
        result->m_cameraRotation = {20.f, 180.f, 0.f};
        over = Add<PopupGameOver>("GameOver", root);
        over->starsView = MakeStars(over->GetSceneObject());
        nav = Add<PopupNav>("Nav", root);
        fx = Add<PopupFx>("Fx", root);
        for (Popup* p : std::vector<Popup*>{result, over, nav, fx})
            p->GetSceneObject()->SetActive(false);
        // The navigation bar is the one screen left open, which lets the trophy test see it being
        // closed.
        nav->GetSceneObject()->SetActive(true);

        globals->popupManager = popups;
        globals->gameManager = game;
        globals->modelController = model;
        globals->currentCameraView = camera;
        globals->trophiesShelfController = trophies;
    }

    /// Runs frames until `seconds` more of game time went by (the frame rate is the scene's own).
    void Run(float seconds)
    {
        // Stops a hair early so that rounding does not cost an additional frame. The loop relies
        // on Step moving the game time forward.
        const float end = engine::Time::TimeSinceStart() + seconds - 1e-4f;
        while (engine::Time::TimeSinceStart() < end)
            world.Step();
    }

    static double Money() { return GameData::Money()->Value(); }
    static int Refusals() { return PopupGameResult::NoThankCount()->Value(); }
    testsupport::ScriptedAdSdk& Ads() { return *ads->sdk; }
    std::unique_ptr<adstest::AdsRig> ads;
    // Tells whether at least one entry matches, not how many. Rounds that expect the same event
    // again must clear the recording first, or an older entry would answer for the new one.
    bool Sent(const std::string& event, const std::string& popup)
    {
        for (const std::string& entry : recording.Entries())
            if (entry.find(event) != std::string::npos &&
                entry.find("popup_name=" + popup) != std::string::npos)
                return true;
        return false;
    }

    RecordingGameManager* game = nullptr;
    ModelView* modelView = nullptr;
    CurrentCameraView* camera = nullptr;
    RecordingTrophies* trophies = nullptr;
    PopupGameResult* result = nullptr;
    PopupGameOver* over = nullptr;
    PopupNav* nav = nullptr;
    PopupFx* fx = nullptr;
    InstagrammCost follow;
};

TEST_F(ResultScreensTest, StarsCountUpEveryFifthOfASecondForEachScoreThatEarnsOne)
{
    // The test score of 2 earns two stars, the hammer at 0.99 and the size at 1 earn one each, and
    // the polish at 0.5 earns none: 4 stars at 100 coins make 400.
    result->Open(2.f, 0.99f, 0.5f, 1.f);
    EXPECT_EQ(result->star, 4);
    EXPECT_EQ(result->money, 400);
    EXPECT_EQ(result->costView->GetText(), "400");
    EXPECT_EQ(result->textBtnXMoney->textView->GetText(), "x2");
    EXPECT_EQ(result->starsView->listStar.size(), 5u);
    EXPECT_EQ(result->starsView->GetSceneObject()->GetComponentsInChildren<AStarView>(true).size(), 5u)
        << "the row's own star counts although the screen was closed when the row grew";
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(GameData::justClosePopupResult);
    EXPECT_TRUE(Sent("offer_show_popup", "result_screen_x2_money"));

    // Lit at 0.2 s (size), 0.4 s (hammer), none at 0.6 s (polish), 0.8 s and 1.0 s (the two test stars).
    const std::vector<std::pair<float, int>> timeline = {{0.1f, 0}, {0.3f, 1}, {0.5f, 2}, {0.7f, 2},
                                                         {0.9f, 3}, {1.1f, 4}, {2.0f, 4}};
    float now = 0.f;
    for (const auto& [at, lit] : timeline)
    {
        // The table holds times since opening, so each run covers just the difference, such as 0.2
        // s from 0.1 to 0.3. The checks sit halfway between two stars, where a frame more or less
        // does not matter.
        Run(at - now);
        now = at;
        EXPECT_EQ(result->starsView->CurrentStarOn, lit) << "at " << at << " s";
    }
}

TEST_F(ResultScreensTest, PreviewShowsTheModelOrTheNewTrophy)
{
    result->Open(1.f, 0.f, 0.f, 0.f);
    EXPECT_TRUE(modelView->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(camera->GetSceneObject()->ActiveSelf());
    // Model position plus camera offset: (1, 2, 3) + (0, 1, -4) = (1, 3, -1). The offset is added
    // as it stands, without being turned by the camera's 180 degree rotation.
    const engine::Vector3 at = camera->GetTransform()->Position();
    EXPECT_NEAR(at.x, 1.f, 1e-4f);
    EXPECT_NEAR(at.y, 3.f, 1e-4f);
    EXPECT_NEAR(at.z, -1.f, 1e-4f);
    EXPECT_NEAR(camera->Rotation().y, 180.f, 1e-3f);
    EXPECT_TRUE(trophies->calls.empty());

    // The first opening left the model visible, so it is hidden by hand; otherwise the last check
    // could not tell whether the second opening showed it.
    modelView->GetSceneObject()->SetActive(false);
    trophies->locked = true;
    result->Open(1.f, 0.f, 0.f, 0.f);
    EXPECT_EQ(trophies->calls, std::vector<std::string>{"PreviewTrophy"});
    EXPECT_FALSE(modelView->GetSceneObject()->ActiveSelf());
}

struct CoinCase
{
    const char* name;
    float done, hammer, reflect, size;
    // A bonus level pays half as much again: four stars give 600 in place of 400.
    bool bonus;
    int stars;
    int coins;
};

class ResultCoinsTest : public ResultScreensTest, public ::testing::WithParamInterface<CoinCase>
{
};

TEST_P(ResultCoinsTest, StarsAndCoinsOfTheScores)
{
    const CoinCase& c = GetParam();
    GameData::isBonusLevel = c.bonus;
    result->Open(c.done, c.hammer, c.reflect, c.size);
    // Five stars at 0.2 s each need one second, so the count-up is over well before the check.
    Run(3.f);
    EXPECT_EQ(result->star, c.stars);
    EXPECT_EQ(result->starsView->CurrentStarOn, c.stars) << "the count-up lights what was won";
    EXPECT_EQ(result->money, c.coins);
}

// The test score is cut down to whole stars: 1.7 gives one and 0.9 gives none. Not-a-number must
// count as zero, leaving the hammer's star and 100 coins. Converting it to an integer is undefined
// in C++, so it has to be caught before the conversion.
const CoinCase kCoins[] = {
    {"FourStars", 2.f, 0.99f, 0.5f, 1.f, false, 4, 400},
    {"FourStarsOnABonusLevel", 2.f, 0.99f, 0.5f, 1.f, true, 4, 600},
    {"TestScoreRoundsDown", 1.7f, 0.f, 0.f, 0.f, false, 1, 100},
    {"TestScoreBelowOne", 0.9f, 0.f, 0.f, 0.f, false, 0, 0},
    {"AllFive", 2.f, 1.f, 1.f, 1.f, false, 5, 500},
    {"NotANumberCountsNone", std::nanf(""), 1.f, 0.f, 0.f, false, 1, 100},
};

INSTANTIATE_TEST_SUITE_P(Table, ResultCoinsTest, ::testing::ValuesIn(kCoins),
                         [](const ::testing::TestParamInfo<CoinCase>& info) { return info.param.name; });

TEST_F(ResultScreensTest, RefusalsCycleTheMultiplierAndItsPlacement)
{
    struct Step
    {
        int before;
        const char* offered;
        const char* button;
        int after;
    };
    // Each row starts from the counter the previous one left: 0 and 1 offer x2, 2 offers x4, and
    // refusing x4 wraps the counter to 0. The fourth row shows the cycle beginning again.
    const Step steps[] = {{0, "result_screen_x2_money", "x2", 1},
                          {1, "result_screen_x2_money", "x2", 2},
                          {2, "result_screen_x4_money", "x4", 0},
                          {0, "result_screen_x2_money", "x2", 1}};
    double expected = Money();
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.before);
        recording.Clear();
        // Stops the test here, because a wrong counter would make the later rounds fail for the
        // same reason.
        ASSERT_EQ(Refusals(), s.before);
        // Set again in each round, since selling clears it.
        GameData::isBonusLevel = true;
        result->Open(1.f, 0.f, 0.f, 0.f);
        EXPECT_EQ(result->textBtnXMoney->textView->GetText(), s.button);
        EXPECT_TRUE(Sent("offer_show_popup", s.offered));
        result->Sell();
        // One star is worth 100 coins, and the bonus level raises that to 150. Refusing the video
        // pays this without a multiplier.
        expected += 150;
        EXPECT_TRUE(Sent("offer_skip_popup", s.offered)) << "named from the counter before the change";
        EXPECT_EQ(Refusals(), s.after);
        EXPECT_DOUBLE_EQ(Money(), expected);
        EXPECT_FALSE(result->GetSceneObject()->ActiveSelf());
        EXPECT_FALSE(GameData::isBonusLevel);
    }
    EXPECT_EQ(game->restarts, 4);
    EXPECT_FALSE(camera->GetSceneObject()->ActiveSelf()) << "the preview camera hides for the next level";
}

TEST_F(ResultScreensTest, CompletedVideoPaysTheMultiplierAndClearsTheCounter)
{
    for (const int refusals : {1, 2})
    {
        SCOPED_TRACE(refusals);
        // A completed video resets the counter to 0, so the second round has to set its own value.
        PopupGameResult::NoThankCount()->SetValue(refusals);
        const double before = Money();
        const int factor = refusals < 2 ? 2 : 4;
        const std::string placement = factor == 2 ? "result_screen_x2_money" : "result_screen_x4_money";
        result->Open(1.f, 1.f, 0.f, 0.f);
        result->XAdsMoney();
        EXPECT_EQ(Mediation::CurrentRewardedType(),
                  factor == 2 ? Mediation::VideoHandler::Type::result_screen_x2_money
                              : Mediation::VideoHandler::Type::result_screen_x4_money);
        EXPECT_DOUBLE_EQ(Money(), before) << "nothing before the video ends";
        Run(2.f);
        // Two stars are worth 200 coins, so the video pays 400 at x2 and 800 at x4. That is the
        // whole payment, not an amount on top of the 200.
        EXPECT_DOUBLE_EQ(Money(), before + 200.0 * factor);
        EXPECT_EQ(Refusals(), 0);
        EXPECT_TRUE(Sent("offer_accept_popup", placement));
        EXPECT_FALSE(result->GetSceneObject()->ActiveSelf());
    }
    EXPECT_EQ(game->restarts, 2);
}

TEST_F(ResultScreensTest, FailedOrMissingVideoGrantsNothingAndKeepsTheScreen)
{
    for (const Answer answer : {Answer::NotReady, Answer::ClosedWithoutReward, Answer::CannotShow})
    {
        SCOPED_TRACE(static_cast<int>(answer));
        recording.Clear();
        PopupGameResult::NoThankCount()->SetValue(1);
        const double before = Money();
        // Five stars are worth 500 coins, so a payment made by mistake would be plain to see.
        result->Open(2.f, 1.f, 1.f, 1.f);
        Ads().QueueAnswer(answer);
        result->XAdsMoney();
        Run(3.f);
        EXPECT_DOUBLE_EQ(Money(), before);
        // A video that fails is not a refusal: the counter stays at 1, and the player can still
        // sell or try again.
        EXPECT_EQ(Refusals(), 1);
        EXPECT_FALSE(Sent("offer_accept_popup", "result_screen_x2_money"));
        EXPECT_TRUE(result->GetSceneObject()->ActiveSelf());
    }
    EXPECT_EQ(game->restarts, 0);
}

TEST_F(ResultScreensTest, SocialFollowPaysOnAnyAnswerAndHidesItsButtonAfterwards)
{
    // Zero scores earn no coins, so the money that follows comes from the social button alone.
    result->Open(0.f, 0.f, 0.f, 0.f);
    EXPECT_TRUE(result->m_instagrammButton->ActiveSelf());
    result->XInstagramMoney();
    EXPECT_DOUBLE_EQ(Money(), 5000.0);
    EXPECT_TRUE(GameData::IsInstagramSubscribed()->Value());
    EXPECT_EQ(game->restarts, 1);

    result->Open(0.f, 0.f, 0.f, 0.f);
    EXPECT_FALSE(result->m_instagrammButton->ActiveSelf());
    // Already followed: the page still opens and the bonus is paid again (the answer is not read).
    result->XInstagramMoney();
    EXPECT_DOUBLE_EQ(Money(), 10000.0);

    // The connection is cut before the screen opens again. The press must then pay nothing and
    // leave the screen open, whereas the two earlier presses paid.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    result->Open(0.f, 0.f, 0.f, 0.f);
    result->XInstagramMoney();
    EXPECT_DOUBLE_EQ(Money(), 10000.0) << "offline the button does nothing";
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf());
}

TEST_F(ResultScreensTest, LockedTrophiesLeadToTheRoomInsteadOfTheNextLevel)
{
    trophies->locked = true;
    result->Open(1.f, 0.f, 0.f, 0.f);
    result->Sell();
    // The preview comes from opening and the unlock from selling. The restart is left out, as the
    // player goes to the trophy room with the navigation bar closed.
    EXPECT_EQ(trophies->calls, (std::vector<std::string>{"PreviewTrophy", "UnlockTrophy"}));
    EXPECT_FALSE(nav->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(game->restarts, 0);
}

TEST_F(ResultScreensTest, GameOverShowsTheModelWithNoStarsAndPlaysAgain)
{
    over->Open();
    EXPECT_TRUE(over->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(modelView->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(camera->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(over->star, 0);
    EXPECT_EQ(over->money, 0);
    EXPECT_EQ(over->starsView->listStar.size(), 5u);
    // One second is the time the result screen needs for five stars, so a count-up started by
    // mistake would show here.
    Run(1.f);
    EXPECT_EQ(over->starsView->CurrentStarOn, 0);
    over->Sell();
    EXPECT_EQ(game->restarts, 1);
}

TEST_F(ResultScreensTest, DeclineButtonGrowsInLate)
{
    engine::SceneObject* button = Make("NoThanks", result->GetSceneObject());
    // Switched off before the component is added, so that the growth starts when the loop turns
    // the button on.
    button->SetActive(false);
    button->AddComponent<ButtonNoThank>();
    // The button is a child of the result screen, which starts closed, so the screen must be open
    // for the button to become active in the scene.
    result->Open(1.f, 0.f, 0.f, 0.f);
    // The second round shows that turning the button off and on starts the delay and the growth
    // from the beginning.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        button->SetActive(true);
        EXPECT_FLOAT_EQ(button->GetTransform()->LocalScale().x, 0.f);
        // Measured from activation, the scale is still 0 at 1.4 s, past one half at 1.65 s and
        // complete at 2.15 s.
        Run(1.4f);
        EXPECT_FLOAT_EQ(button->GetTransform()->LocalScale().x, 0.f);
        Run(0.25f);
        EXPECT_GT(button->GetTransform()->LocalScale().x, 0.5f);
        Run(0.5f);
        EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.f, 1e-4f);
        button->SetActive(false);
    }
}

} // namespace
