/*
 * Walks a popup stack up and back down over the main scene, then runs two mock ad windows on a
 * canvas of their own, checking sampled pixels together with object state. Each step acts through
 * the controller or a popup's own handler, steps the world so that the animation can play out, and
 * then looks at the result. The first test depends on its order, because the corner brightness
 * read before the first popup is the reference for both the darkened and the restored menu.
 */
#include "../MainSceneFramesTest.h"
#include "core/binding/DataInterfaceTypes.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "screens/stacked/AbstractPopupController.h"
#include "screens/stacked/CameraBlur.h"
#include "screens/stacked/GameInfoPopup.h"
#include "screens/stacked/PopupContainer.h"
#include "screens/stacked/SettingsPopup.h"
#include "services/ads/MediationPopup.h"
#include "services/ads/editor/EditorInterstitialAd.h"
#include "services/ads/editor/MockCanvas.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The shipped main scene with the stacked popups over it, drawn headless; the frames go to
// "ui-screenshots" for a person to look at.
class StackedPopupFramesTest : public screenstest::MainSceneFramesTest
{
  protected:
    StackedPopupFramesTest() { controller = PopupController::Instance(); }
    // Leaves alpha out; with 8-bit channels the sum runs from 0 for black to 765 for white.
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

    PopupController* controller = nullptr;
};

TEST_F(StackedPopupFramesTest, SettingsThenInformationThenTheAdsDebugPopupStackOverTheDarkenedMenu)
{
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Warning, "StackedPopups"));
    const engine::RenderTexture* before = Shoot("stacked-menu-before");
    const int menuCorner = Brightness(At(before, 20, 900));

    controller->SimpleShow("SettingsPopup");
    world.StepSeconds(0.5f);
    PopupContainer* container = controller->Container();
    ASSERT_NE(container->Current(), nullptr);
    SettingsPopup* settings = dynamic_cast<SettingsPopup*>(container->Current());
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(CameraBlur::Any(), nullptr);
    EXPECT_TRUE(CameraBlur::Any()->Enabled()) << "the scene binds the blur to the first popup";
    const engine::RenderTexture* shot = Shoot("stacked-settings");
    // The margin is absolute: a corner of 500 must fall below 350, and one of 150 or less could
    // not pass at all.
    EXPECT_LT(Brightness(At(shot, 20, 900)), menuCorner - 150) << "the game behind is darkened";
    EXPECT_GT(Brightness(At(shot, 270, 330)), 600) << "the settings panel is paper white";

    settings->ToggleMusic();
    world.Step();
    Shoot("stacked-settings-music-toggled");
    // The second toggle puts the music preference back, so the rest of the test runs with the
    // value it started with.
    settings->ToggleMusic();

    settings->ShowGameInfoPopup();
    world.StepSeconds(0.5f);
    GameInfoPopup* info = dynamic_cast<GameInfoPopup*>(container->Current());
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(settings->GetSceneObject()->ActiveSelf()) << "paused under the information";
    Shoot("stacked-info-over-settings");
    bool versionShown = false;
    // The running "or" keeps an early match from being overwritten by the texts that come after
    // it.
    for (engine::Text* t : info->GetSceneObject()->GetComponentsInChildren<engine::Text>(true))
        versionShown = versionShown || t->GetText() == info->Version();
    EXPECT_TRUE(versionShown) << "the version is bound";

    info->ShowMediationPopup();
    world.StepSeconds(0.5f);
    EXPECT_NE(dynamic_cast<MediationPopup*>(container->Current()), nullptr);
    Shoot("stacked-ads-debug");

    // A popup stays stacked while an animated dismissal runs, so each close is given time to end
    // before Current() is asked again; otherwise the second click could land on the same popup.
    container->Current()->OnCloseButtonClicked();
    world.StepSeconds(0.5f);
    container->Current()->OnCloseButtonClicked();
    world.StepSeconds(0.5f);
    EXPECT_EQ(container->Current(), settings);
    settings->OnCloseButtonClicked();
    world.StepSeconds(0.5f);
    EXPECT_EQ(container->PopupCount(), 0);
    EXPECT_FALSE(CameraBlur::Any()->Enabled());
    const engine::RenderTexture* after = Shoot("stacked-menu-after");
    // This is an exact match with no margin, so even one step of leftover darkening at this pixel
    // fails.
    EXPECT_EQ(Brightness(At(after, 20, 900)), menuCorner) << "the menu is as it was";
}

TEST_F(StackedPopupFramesTest, TheMockRewardedWindowWithItsTimerAndButtons)
{
    engine::SceneObject* canvas = engine::Templates::Instantiate("Templates/Ads/MockCanvas");
    ASSERT_NE(canvas, nullptr);
    world.Step();
    // front() needs at least one match, so the template has to contain this window.
    EditorIncentivizedAd* window = canvas->GetComponentsInChildren<EditorIncentivizedAd>(true).front();
    window->Show(nullptr, nullptr);
    world.StepSeconds(2.f);
    const engine::RenderTexture* shot = Shoot("mock-rewarded");
    // The bounds ask for a timer that is part way through after two seconds, without fixing its
    // exact length.
    EXPECT_GT(window->indicator->FillAmount(), 0.4f);
    EXPECT_LT(window->indicator->FillAmount(), 0.8f);
    EXPECT_LT(Brightness(At(shot, 20, 20)), 300) << "the window covers the game";
    window->OnClickInterrupt();
    EXPECT_FALSE(window->GetSceneObject()->ActiveSelf());

    EditorInterstitialAd* inter = canvas->GetComponentsInChildren<EditorInterstitialAd>(true).front();
    int closed = 0;
    // A counter rather than a flag, so that a second callback fails the test as well as a missing
    // one.
    inter->Show([&] { ++closed; });
    world.StepSeconds(5.5f);
    EXPECT_EQ(closed, 1) << "the interstitial closes itself when its time is up";
    EXPECT_FALSE(inter->GetSceneObject()->ActiveSelf());
}

} // namespace
