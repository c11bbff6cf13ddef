/*
 * Draws the main scene's menu, level, tutorial, effect and result screens without a window and
 * checks pixels or fields along the way. A test brings the screens into a state, lets simulated
 * time pass through world, and calls Shoot, which names the picture and hands back the texture
 * that At reads. Where something is animated, time has to advance before Shoot, or the picture
 * shows the animation's start. Colour checks use wide bands and, for things that move, a search
 * over an area. Sample points lie in a frame of half the layout's size.
 */
#include "MainSceneFramesTest.h"
#include "core/binding/DataInterfaceTypes.h"

#include "engine/content/Content.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "screens/effects/PopupFx.h"
#include "screens/hud/NotificationView.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupMenu.h"
#include "screens/menu/PopupNav.h"
#include "screens/popups/PopupGameOver.h"
#include "screens/popups/PopupGameResult.h"
#include "screens/tutorial/PopupTestTutorial.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace
{

// The shipped main scene drawn headless: each frame is written as a PNG under "ui-screenshots" for a
// person to look at; the checks hold what any correct frame of that screen shows.
class ScreenFramesTest : public screenstest::MainSceneFramesTest
{
  protected:
    // The upper limits on green and blue keep white and pale yellow out, and the wide bands leave
    // room for blended edges. The notice colour (1, 0.78, 0.24) is about (255, 199, 61) and
    // passes.
    static bool IsGold(engine::Color32 c) { return c.r > 230 && c.g > 170 && c.g < 230 && c.b < 110; }
    static bool IsGreen(engine::Color32 c) { return c.g > 170 && c.r < 90 && c.b < 130; }
};

TEST_F(ScreenFramesTest, MenuShowsItsTitleCountersAndPlayButton)
{
    ASSERT_NE(globals, nullptr);
    EXPECT_TRUE(Screen<PopupMenu>()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Screen<PopupGame>()->GetSceneObject()->ActiveSelf());
    const engine::RenderTexture* screen = Shoot("menu");
    EXPECT_TRUE(IsGreen(At(screen, 130, 650))) << "the PLAY button";
    EXPECT_TRUE(IsGold(At(screen, 44, 55))) << "the coin icon's rim";
    // A frame can look right at the sampled points although part of the scene document raised a
    // complaint, so a warning that names the document fails the test as well.
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Warning, "Scenes/MainScene.json"));
}

TEST_F(ScreenFramesTest, InLevelScreenWithTheStepBarAtHalfAndFull)
{
    Screen<PopupMenu>()->ClickStartGame();
    Screen<PopupGame>()->Open();
    PopupNav* nav = Screen<PopupNav>();
    nav->Open();
    StepProgressView* bar = nav->stepProgressView.Get();
    ASSERT_NE(bar, nullptr);
    bar->SetActive(true);
    globals->modelController->SetStep(GameStep::Hammer);
    Screen<PopupGame>()->helpTextView->SetStep(GameStep::Hammer);
    bar->SetPercent(0.5f);
    world.Step();
    const engine::RenderTexture* half = Shoot("level-step-half");
    EXPECT_FALSE(bar->starOn->ActiveSelf());
    EXPECT_EQ(bar->text->GetText(), "50%");

    // Only a full bar lights the end star: at 0.5 it was still off.
    bar->SetPercent(1.f);
    Screen<PopupGame>()->ShowNextStep(true, nullptr);
    world.Step();
    const engine::RenderTexture* full = Shoot("level-step-full");
    EXPECT_TRUE(bar->starOn->ActiveSelf());
    // The end star lies right of the bar, 300 units below the top of a 1920-unit screen.
    bool gold = false;
    // Layout height 300 of 1920 is row 150 of 960. The search covers columns 455 to 499 and stops
    // at the first gold pixel, so the star may shift a little without failing the check.
    for (int x = 455; x < 500 && !gold; ++x)
        gold = IsGold(At(full, x, 150));
    EXPECT_TRUE(gold) << "the lit end star";
    (void)half;
}

TEST_F(ScreenFramesTest, NoticeOverTheLevel)
{
    Screen<PopupMenu>()->Close();
    Screen<PopupGame>()->Open();
    Screen<PopupNav>()->Open();
    ASSERT_NE(globals->notificationView.Get(), nullptr);
    // This colour falls inside the IsGold bands, which the search below depends on.
    globals->notificationView->AddNotice("PERFECT SIZE!", engine::Color(1.f, 0.78f, 0.24f));
    world.StepSeconds(0.3f); // it pops up and starts to rise
    const engine::RenderTexture* screen = Shoot("notice");
    bool gold = false;
    // The text is moving and its strokes are thin, so a block is searched instead of one point.
    // The flag stands in both loop conditions, so the first hit ends both.
    for (int y = 300; y < 380 && !gold; y += 2)
        for (int x = 100; x < 440 && !gold; ++x)
            gold = IsGold(At(screen, x, y));
    EXPECT_TRUE(gold) << "the notice's text";
}

TEST_F(ScreenFramesTest, TutorialOverlaysPlayTheirAnimation)
{
    Screen<PopupMenu>()->Close();
    auto* tutorial = Screen<PopupTestTutorial>();
    // True selects the PullAndRelease hint and false the Drag hint.
    tutorial->InitializeTutorial(true);
    tutorial->Open();
    engine::SceneObject* shoot = engine::SceneObject::Find("Popups/PopupTestTutorial/PullAndRelease");
    engine::Transform* dragTransform = tutorial->GetTransform()->Find("Drag");
    engine::SceneObject* drag = dragTransform ? dragTransform->GetSceneObject() : nullptr;
    world.StepSeconds(0.5f);
    Shoot("tutorial-shoot");
    // Checked after Shoot, so the picture is written even when the lookup found nothing.
    ASSERT_NE(shoot, nullptr);
    EXPECT_TRUE(shoot->ActiveSelf());

    // The popup is closed before it is set up for the other hint, and the same shoot object must
    // then be off.
    tutorial->Close();
    tutorial->InitializeTutorial(false);
    tutorial->Open();
    world.StepSeconds(0.6f);
    Shoot("tutorial-drag");
    EXPECT_FALSE(shoot->ActiveSelf());
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(drag->ActiveSelf());
}

TEST_F(ScreenFramesTest, ConfettiInFlightOverTheLevel)
{
    Screen<PopupMenu>()->Close();
    Screen<PopupGame>()->Open();
    bool done = false;
    // The callback marks the end of the effect: not yet called at 0.7 seconds, called by 2.2. It
    // writes to a local of this test through a reference.
    globals->popupManager->GetPopup<PopupFx>()->ShowConfettiDuo([&done] { done = true; });
    world.StepSeconds(0.7f);
    const engine::RenderTexture* screen = Shoot("confetti");
    int coloured = 0;
    // 80 rows by 54 columns give 4320 samples, of which at least 11 must match, so a stray pixel
    // is not enough.
    for (int y = 100; y < 900; y += 10)
        for (int x = 0; x < 540; x += 10)
        {
            const engine::Color32 c = At(screen, x, y);
            // The || is evaluated before the ?:, so a sample adds one or nothing. The first band
            // takes blues, the second greens.
            coloured += (c.b > 170 && c.r < 150) || (c.g > 170 && c.b < 120 && c.r < 180) ? 1 : 0;
        }
    EXPECT_GT(coloured, 10) << "confetti pieces across the screen";
    EXPECT_FALSE(done);
    world.StepSeconds(1.5f);
    EXPECT_TRUE(done);
}

} // namespace

TEST_F(ScreenFramesTest, ResultScreenAfterItsCountUpAndTheGameOverScreen)
{
    Screen<PopupMenu>()->Close();
    PopupGameResult* result = Screen<PopupGameResult>();
    result->Open(2.f, 1.f, 1.f, 0.5f);
    // The values count up over simulated time, so the stars and coins are read only after two
    // seconds.
    world.StepSeconds(2.f);
    EXPECT_EQ(result->starsView->CurrentStarOn, 4);
    EXPECT_EQ(result->textBtnXMoney->textView->GetText(), "CLAIM x2");
    EXPECT_EQ(result->costView->GetText(), "400");
    const engine::RenderTexture* screen = Shoot("result");
    EXPECT_TRUE(IsGreen(At(screen, 145, 680))) << "the multiplier button";
    EXPECT_TRUE(IsGold(At(screen, 175, 580))) << "the coin beside the coins won";
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Warning, "Result preview"));

    result->Close();
    // The result screen is closed first, so that it does not share the frame with the game-over
    // screen.
    Screen<PopupGameOver>()->Open();
    world.StepSeconds(1.f);
    screen = Shoot("game-over");
    EXPECT_TRUE(IsGreen(At(screen, 145, 750))) << "the retry button";
}
