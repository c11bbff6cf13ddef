#pragma once

#include "ScreensTestSupport.h"
#include "core/binding/DataInterfaceTypes.h"
#include "core/locator/Globals.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>

namespace screenstest
{

/// The shipped main scene drawn headless on a 540 x 960 screen; `Shoot` writes a frame as a PNG under
/// "ui-screenshots" for a person to look at.
class MainSceneFramesTest : public ScreensTest
{
  protected:
    /// `input`: pointer events reach the scene through the input system; `trophyShelf`: the save asks
    /// the trophy room about its trophies.
    explicit MainSceneFramesTest(bool input = false, bool trophyShelf = false) : withInput(input)
    {
        // The game connects its texts to the term tables at start-up; so do these pictures.
        core::ConnectTranslations();
        engine::UiSystem::Reset();
        engine::Screen::SetSize(540, 960);
        if (withInput)
        {
            engine::DisplayEvents::Clear();
            engine::Input::Install();
        }
        engine::UiSystem::Install();
        engine::SceneManager::SetBuildList({"Launcher", "MainScene"});
        engine::Content::InstallSceneBuilder();
        if (trophyShelf)
            TrophiesShelfController::ConnectToSave();
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
        world.Step(2);
        globals = Globals::instance.Get();
        // The locator asks for 60 frames per second; the world steps at its own 30.
        engine::Application::SetTargetFrameRate(30);
    }
    ~MainSceneFramesTest() override
    {
        core::DisconnectTranslations();
        if (withInput)
        {
            engine::DisplayEvents::Clear();
            engine::Input::Reset();
        }
        engine::UiSystem::Reset();
        engine::Graphics::Reset();
    }

    /// Renders the frame, writes it and returns the screen.
    const engine::RenderTexture* Shoot(const std::string& name)
    {
        engine::Graphics::RenderFrame();
        const engine::RenderTexture* screen = engine::Graphics::Screen();
        EXPECT_TRUE(testsupport::WriteScreenshot(*screen, name));
        return screen;
    }

    /// The colour at a point given from the top left, as a person reads the PNG.
    static engine::Color32 At(const engine::RenderTexture* screen, int x, int yFromTop)
    {
        return screen->GetTexel(x, screen->Height() - 1 - yFromTop);
    }
    template <typename T> T* Screen() { return globals->popupManager->GetPopup<T>(); }

    Globals* globals = nullptr;

  private:
    bool withInput;
};

} // namespace screenstest
