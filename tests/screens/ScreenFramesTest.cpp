#include "ScreensTestSupport.h"

#include "engine/content/Content.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "screens/hud/NotificationView.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupMenu.h"
#include "screens/menu/PopupNav.h"
#include "screens/tutorial/PopupTestTutorial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace
{

// The shipped main scene drawn headless: each frame is written as a PNG under "ui-screenshots" for a
// person to look at; the checks hold what any correct frame of that screen shows.
class ScreenFramesTest : public screenstest::ScreensTest
{
  protected:
    ScreenFramesTest()
    {
        engine::UiSystem::Reset();
        engine::Screen::SetSize(540, 960);
        engine::UiSystem::Install();
        engine::SceneManager::SetBuildList({"Launcher", "MainScene"});
        engine::Content::InstallSceneBuilder();
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
        world.Step(2);
        globals = Globals::instance.Get();
    }
    ~ScreenFramesTest() override
    {
        engine::UiSystem::Reset();
        engine::Graphics::Reset();
    }

    /// Renders the frame, writes it and returns the screen.
    const engine::RenderTexture* Shoot(const std::string& name)
    {
        engine::Graphics::RenderFrame();
        const engine::RenderTexture* screen = engine::Graphics::Screen();
        engine::PngImage image;
        image.width = screen->Width();
        image.height = screen->Height();
        image.channels = 4;
        image.pixels.resize(screen->RawSize());
        std::memcpy(image.pixels.data(), screen->RawData(), screen->RawSize());
        std::filesystem::create_directories("ui-screenshots");
        EXPECT_TRUE(engine::PngCodec::WriteFile("ui-screenshots/" + name + ".png", image));
        return screen;
    }
    /// The colour at a point given from the top left, as a person reads the PNG.
    static engine::Color32 At(const engine::RenderTexture* screen, int x, int yFromTop)
    {
        return screen->GetTexel(x, screen->Height() - 1 - yFromTop);
    }
    static bool IsGold(engine::Color32 c) { return c.r > 230 && c.g > 170 && c.g < 230 && c.b < 110; }
    static bool IsGreen(engine::Color32 c) { return c.g > 170 && c.r < 90 && c.b < 130; }

    template <typename T> T* Screen() { return globals->popupManager->GetPopup<T>(); }

    Globals* globals = nullptr;
};

TEST_F(ScreenFramesTest, MenuShowsItsTitleCountersAndPlayButton)
{
    ASSERT_NE(globals, nullptr);
    EXPECT_TRUE(Screen<PopupMenu>()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Screen<PopupGame>()->GetSceneObject()->ActiveSelf());
    const engine::RenderTexture* screen = Shoot("menu");
    EXPECT_TRUE(IsGreen(At(screen, 130, 650))) << "the PLAY button";
    EXPECT_TRUE(IsGold(At(screen, 60, 60))) << "the coin icon";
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

    bar->SetPercent(1.f);
    Screen<PopupGame>()->ShowNextStep(true, nullptr);
    world.Step();
    const engine::RenderTexture* full = Shoot("level-step-full");
    EXPECT_TRUE(bar->starOn->ActiveSelf());
    // The end star lies right of the bar, 300 units below the top of a 1920-unit screen.
    bool gold = false;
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
    globals->notificationView->AddNotice("PERFECT SIZE!", engine::Color(1.f, 0.78f, 0.24f));
    world.Step();
    const engine::RenderTexture* screen = Shoot("notice");
    bool gold = false;
    for (int x = 100; x < 440 && !gold; ++x)
        gold = IsGold(At(screen, x, 350));
    EXPECT_TRUE(gold) << "the notice's text";
}

TEST_F(ScreenFramesTest, ShootingTutorialOverlay)
{
    Screen<PopupMenu>()->Close();
    auto* tutorial = Screen<PopupTestTutorial>();
    tutorial->InitializeTutorial(true);
    tutorial->Open();
    world.Step();
    Shoot("tutorial-shoot");
    EXPECT_TRUE(tutorial->GetSceneObject()->ActiveSelf());
}

} // namespace
