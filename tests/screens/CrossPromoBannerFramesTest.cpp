/*
 * Runs the menu scene with its cross promotion banner against a loopback server and checks the
 * picture, the counters and the requests made. The fixture scripts the configuration, the country
 * and a generated clip, then gives the installer a client that points to that server; LoadMenu
 * brings the scene up and StepUntilPlaying steps it until the clip has arrived and runs. The
 * installer outlives a scene load, so the fixture resets it before and after each test. The
 * offline test replaces the installer's options before it loads the scene.
 */
#include "ScreensTestSupport.h"
#include "core/binding/DataInterfaceTypes.h"

#include "engine/content/Content.h"
#include "engine/net/HttpClient.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoWriter.h"
#include "screens/menu/PopupMenu.h"
#include "services/cross_promo/CrossPromoModel.h"
#include "services/cross_promo/CrossPromoStorage.h"
#include "services/cross_promo/CrossPromoView.h"
#include "services/cross_promo/base/CrossPromoProjectInstaller.h"
#include "support/LoopbackServer.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using CrosspromoBase::CrossPromoProjectInstaller;
using Tobrin::CrossPromo::CrossPromoView;

// A short clip of another game: an orange ball rolling over a teal floor under a dark sky.
std::string BallClip()
{
    // The writer works on a path, so the clip goes through a temporary file and is then served
    // from memory.
    const std::string file =
        engine::FileSystem::Join(engine::Application::PersistentDataPath(), "ballrun.mp4");
    const int size = 128;
    engine::VideoWriter::Write(file, size, size, 15, 15,
                               [&](int frame, std::vector<uint8_t>& rgba)
                               {
                                   // The ball moves 5 pixels a frame: its centre is at x = 24 in
                                   // frame 0 and at x = 74 in frame 10.
                                   const float cx = 24.f + frame * 5.f;
                                   for (int y = 0; y < size; ++y)
                                       for (int x = 0; x < size; ++x)
                                       {
                                           // Pixels lie row by row with four bytes each: x = 1, y
                                           // = 1 starts at byte (128 + 1) * 4 = 516.
                                           uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
                                           const bool floor = y > 88;
                                           p[0] = floor ? 20 : static_cast<uint8_t>(30 + y / 3);
                                           p[1] = floor ? 170 : static_cast<uint8_t>(40 + y / 3);
                                           p[2] = floor ? 160 : 90;
                                           const float dx = x - cx;
                                           const float dy = y - 70.f;
                                           // With its centre at y = 70 and a radius of 18 the ball
                                           // stays above y = 88, so it never covers the floor,
                                           // which begins at 89. The floor colour can thus be
                                           // sampled in any frame.
                                           if (dx * dx + dy * dy < 18.f * 18.f)
                                           {
                                               p[0] = 250;
                                               p[1] = 140;
                                               p[2] = 30;
                                           }
                                           p[3] = 255;
                                       }
                               });
    std::string bytes;
    engine::FileSystem::ReadTextFile(file, bytes);
    engine::FileSystem::Remove(file);
    return bytes;
}

// The shipped main scene with its banner, the configuration, country and video served by a loopback
// server through the client's base address (the shipped addresses stay as they are).
class CrossPromoBannerFramesTest : public screenstest::ScreensTest
{
  protected:
    CrossPromoBannerFramesTest()
    {
        // A configuration or clip cached by an earlier run would answer in place of the server and
        // upset the request counts.
        Clean();
        core::ConnectTranslations();
        engine::UiSystem::Reset();
        engine::Screen::SetSize(540, 960);
        engine::UiSystem::Install();
        engine::SceneManager::SetBuildList({"Launcher", "MainScene"});
        engine::Content::InstallSceneBuilder();
        server.Script("/craftball/crosspromo.json", {200, Config()});
        server.Script("/json/", {200, R"({"country": "United States", "countryCode": "US"})"});
        server.Script("/clips/ballrun.mp4", {200, BallClip(), "video/mp4", {{"ETag", "\"b1\""}}});
        engine::HttpClient client;
        client.SetBaseAddress(server.Url(""));
        client.SetTimeouts(2.f, 5.f);
        Tobrin::CrossPromo::CrossPromoInstallOptions options;
        options.client = client;
        // The reset drops what an earlier test installed. The options have to be in place before
        // LoadMenu, which is when the menu and its banner come up.
        CrossPromoProjectInstaller::ResetForTests();
        CrossPromoProjectInstaller::SetOptionsForTests(options);
    }
    ~CrossPromoBannerFramesTest() override
    {
        // This body runs before the server member is destroyed, so the installer is reset while
        // the server still exists.
        CrossPromoProjectInstaller::ResetForTests();
        core::DisconnectTranslations();
        engine::UiSystem::Reset();
        engine::Graphics::Reset();
        Clean();
    }
    static void Clean()
    {
        // The overloads with an error code do not throw on a file system error, which matters
        // because Clean also runs in the destructor.
        std::error_code error;
        std::filesystem::remove_all(
            engine::FileSystem::Join(engine::Application::TemporaryCachePath(), "crosspromo"), error);
        std::filesystem::remove(Tobrin::CrossPromo::Data::CrossPromoStorage::CacheFile(), error);
    }
    static std::string Config()
    {
        // A single banner with a single default segment leaves no choice open, so the tests know
        // which clip plays. The impression limit of 5 leaves room for the three loads of the
        // counter test. The host of the banner address lies in the reserved .invalid domain, so
        // the clip can come only through the client's base address.
        return R"({"features": {"crosspromo_menu_android": {"minLevelNumber": 0, "impressionLimit": 5,
            "clickLimit": 2, "repeat": 0, "banners": [{"package": "com.example.ballrun", "campaignId": "menu-2026",
            "ad": "ballrun-square", "playStoreUrl": "https://store.example/ballrun",
            "weight": [{"segment": "default", "value": 1}],
            "content": [{"segment": "default", "header": "BALL RUN", "footer": "Roll to the finish!",
                         "playButton": "PLAY FREE", "bannerUrl": "https://cdn.example.invalid/clips/ballrun.mp4"}]}]}}})";
    }
    void LoadMenu()
    {
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
        world.Step(2);
        // Fetched again on every call, since a reload replaces the scene's objects and an older
        // pointer would dangle.
        globals = Globals::instance.Get();
        engine::Application::SetTargetFrameRate(30);
    }
    CrossPromoView* View() const
    {
        const auto views = engine::SceneObject::FindObjectsOfType<CrossPromoView>(true);
        return views.empty() ? nullptr : views.front();
    }
    // Needs a view that is not null. The deadline is in real time because the clip comes over a
    // real connection, whose speed does not depend on the steps of the world. Waiting for more
    // than three frames makes sure that pictures are really being shown.
    bool StepUntilPlaying(CrossPromoView* view)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(view->Player()->IsPlaying() && view->Player()->FramesShown() > 3) &&
               std::chrono::steady_clock::now() < until)
            world.Step();
        return view->Player()->IsPlaying();
    }
    size_t Requests(const std::string& path) const
    {
        // Counts whole paths, so a request with anything added to the path is not included.
        size_t count = 0;
        for (const auto& request : server.Requests())
            count += request.path == path;
        return count;
    }
    static engine::Color32 At(const engine::RenderTexture* screen, int x, int yFromTop)
    {
        // Texture rows count from the bottom, screen positions here from the top: y = 862 on a
        // screen of 960 rows is row 97.
        return screen->GetTexel(x, screen->Height() - 1 - yFromTop);
    }

    testsupport::LoopbackServer server;
    Globals* globals = nullptr;
};

TEST_F(CrossPromoBannerFramesTest, TheMenuPlaysTheBannerAndPlayHidesIt)
{
    LoadMenu();
    CrossPromoView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(StepUntilPlaying(view));
    EXPECT_TRUE(view->IsContainerShown());
    world.Step(4);
    engine::Graphics::RenderFrame();
    const engine::RenderTexture* screen = engine::Graphics::Screen();
    EXPECT_TRUE(testsupport::WriteScreenshot(*screen, "menu-crosspromo"));
    // The video sits in the lower right corner (the 1080 x 1920 layout at half size): teal floor below
    // the ball's path.
    const engine::Color32 floor = At(screen, 442, 862);
    // The clip's floor is (20, 170, 160). The margins allow for colour shifts from video coding
    // and scaling, yet still tell it from the sky, whose green stays below 70, and from the ball
    // with its red of 250.
    EXPECT_GT(floor.g, 120) << "teal floor of the banner video";
    EXPECT_LT(floor.r, 90);
    world.Step(8);
    engine::Graphics::RenderFrame();
    EXPECT_TRUE(testsupport::WriteScreenshot(*engine::Graphics::Screen(), "menu-crosspromo-later"));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "CrossPromo Found [menu, ]."));

    globals->popupManager->GetPopup<PopupMenu>()->ClickStartGame();
    world.Step();
    EXPECT_FALSE(view->IsContainerShown()) << "play starts: the banner hides";
    EXPECT_FALSE(view->Player()->IsPlaying());
}

TEST_F(CrossPromoBannerFramesTest, CountersAndTheOneFetchSurviveLevelReloads)
{
    LoadMenu();
    ASSERT_TRUE(StepUntilPlaying(View()));
    const auto container = CrossPromoProjectInstaller::Container();
    ASSERT_TRUE(container);
    const auto model = container->models.at("menu");
    EXPECT_EQ(model->impressionCounter, 1);
    // The first load counted one impression, so the second must bring the counter to 2 and the
    // third to 3.
    for (int reload = 2; reload <= 3; ++reload)
    {
        LoadMenu();
        ASSERT_TRUE(StepUntilPlaying(View())) << reload;
        // The same container and the same model object must come back; a rebuilt model could not
        // carry the count over.
        EXPECT_EQ(CrossPromoProjectInstaller::Container(), container);
        EXPECT_EQ(container->models.at("menu"), model);
        EXPECT_EQ(model->impressionCounter, reload);
    }
    // Three loads with one request for each address: the later banners play from what the first
    // load fetched.
    EXPECT_EQ(Requests("/craftball/crosspromo.json"), 1u);
    EXPECT_EQ(Requests("/json/"), 1u);
    EXPECT_EQ(Requests("/clips/ballrun.mp4"), 1u);
    EXPECT_EQ(container->binder->Controllers().size(), 1u) << "the controllers of unloaded views are dropped";
}
} // namespace

TEST_F(CrossPromoBannerFramesTest, WithoutANetworkTheMenuGoesOnWithTheBannerHidden)
{
    // A refused port stands for the missing network of a desktop run.
    engine::HttpClient offline;
    offline.SetBaseAddress("http://127.0.0.1:1");
    Tobrin::CrossPromo::CrossPromoInstallOptions options;
    options.client = offline;
    // Replaces the options set by the fixture's constructor, before a scene has used them.
    CrossPromoProjectInstaller::ResetForTests();
    CrossPromoProjectInstaller::SetOptionsForTests(options);
    LoadMenu();
    // The failure arrives some steps after the load, so the world is stepped until it is logged,
    // for at most 10 seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!world.Log().Contains("Crosspromo config request failed:") &&
           std::chrono::steady_clock::now() < until)
        world.Step();
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "Crosspromo config request failed:"));
    // Further steps give a late exception or a banner that shows itself after the failure time to
    // appear.
    world.Step(10);
    CrossPromoView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsContainerShown());
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Exception), 0u);
    EXPECT_TRUE(globals->popupManager->GetPopup<PopupMenu>()->GetSceneObject()->ActiveSelf());
    // The loopback server still runs, so zero requests prove that the offline client was the one
    // in use.
    EXPECT_EQ(server.Requests().size(), 0u);
}
