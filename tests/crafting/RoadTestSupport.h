#pragma once

#include "screens/ScreensTestSupport.h"

#include "core/config/AdsConfig.h"
#include "core/config/GlobalConfig.h"
#include "core/save/DataStoreAge.h"
#include "crafting/camera/GameViewCamera.h"
#include "crafting/flow/GameManager.h"
#include "crafting/level/LevelsConfig.h"
#include "crafting/model/ModelController.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/effects/PopupFx.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupNav.h"
#include "screens/popups/PopupDebug.h"
#include "screens/popups/PopupGameOver.h"
#include "screens/popups/PopupGameResult.h"
#include "screens/progress/PopupProgress.h"
#include "screens/shop/PatternData.h"
#include "screens/shop/ShopPatternManager.h"
#include "services/ads/AbstractMediation.h"
#include "services/ads/Mediation.h"

#include <memory>
#include <string>
#include <vector>

namespace roadtest
{

/// The navigation bar, noting the bonus offer's calls in the log.
class RecordingNav : public PopupNav
{
  public:
    void LoadingBonusView(BonusData* data) override
    {
        engine::Console::Log("nav.LoadingBonusView(" + (data ? data->Name() : std::string("none")) + ")");
    }
    void HideBonusView() override { engine::Console::Log("nav.HideBonusView"); }
};

/// The in-level screen, noting each Next offer in the log.
class RecordingGame : public PopupGame
{
  public:
    void ShowNextStep(bool isRightButton, Action action) override
    {
        engine::Console::Log(std::string("PopupGame.ShowNextStep(") + (isRightButton ? "right" : "center") +
                             ")");
        PopupGame::ShowNextStep(isRightButton, std::move(action));
    }
};

/// The effects overlay, noting each confetti in the log; the confetti lasts 1.5 s as in the game.
class RecordingFx : public PopupFx
{
  public:
    void ShowConfetti(Action onComplete) override
    {
        engine::Console::Log("confetti");
        PopupFx::ShowConfetti(std::move(onComplete));
    }
};

/// The progress screen, keeping its callback until the test runs it (or calling back at once).
class HeldProgress : public PopupProgress
{
  public:
    void Open(Action done) override
    {
        engine::Console::Log("progress.Open");
        if (hold)
            held = std::move(done);
        else if (done)
            done();
    }
    bool hold = false;
    Action held;
};

/// An ad-network client whose interstitial is always loaded: every attempt that passes the level and
/// pacing gates shows, and shows are noted in the log.
class InterstitialClient : public AbstractMediation
{
  public:
    void Initialize(std::function<void()>, bool, bool) override {}
    void OnApplicationPause(bool) override {}
    bool IsInterstitialAvaliable() const override { return true; }
    void ShowInterstitial(const std::string& placement) override
    {
        engine::Console::Log("ads.ShowInterstitial(" + placement + ")");
    }
};

/// A main scene for the level road: locator, level flow, step machine with its carriers, the screens
/// the road calls, the pattern shop (default "Plain", then "Stripes") and a level list over the shipped
/// ball templates. Interstitials are paced by nothing, so every attempt of the road reaches the log.
class RoadTest : public screenstest::ScreensTest
{
  protected:
    RoadTest()
    {
        engine::UiSystem::Install();
        engine::DisplayEvents::Clear();
        engine::Screen::SetSize(540, 960);
        // Interstitials from the first level and step on, paced by nothing.
        AdsConfig* ads = GlobalConfig::Instance()->adsConfig.Get();
        saved = {ads->ShowInterStartLevel(), ads->InterTimeoutAfterInter(), ads->InterTimeoutAfterRV()};
        SetAds(-1, 0.f, 0.f);
        Mediation::ResetForTests([] { return std::make_unique<InterstitialClient>(); });
        Mediation::Initialize();
    }
    ~RoadTest() override
    {
        SetAds(saved.startLevel, saved.afterInter, saved.afterRewarded);
        Mediation::ResetForTests();
        engine::DisplayEvents::Clear();
        engine::UiSystem::Reset();
    }

    static void SetAds(int startLevel, float afterInter, float afterRewarded)
    {
        AdsConfig* ads = GlobalConfig::Instance()->adsConfig.Get();
        engine::TypeRegistry::TrySetMember(*ads, "m_showInterStartLevel", engine::Value(startLevel));
        engine::TypeRegistry::TrySetMember(*ads, "m_adsInterTimeoutAfterInter", engine::Value(afterInter));
        engine::TypeRegistry::TrySetMember(*ads, "m_adsInterTimeoutAfterRV", engine::Value(afterRewarded));
    }

    /// Steps frames until `seconds` of game time went by (the frame rate is the game's, not the world's).
    void Wait(float seconds)
    {
        const double end = engine::Time::TimeSinceStartAsDouble() + seconds - 1e-6;
        for (int i = 0; i < 100000 && engine::Time::TimeSinceStartAsDouble() < end; ++i)
            world.Step();
    }

    /// The step bar's percentage text ("100%").
    std::string BarText() const { return stepBar->text->GetText(); }

    /// Destroys what Build made (a row of a table starts again from an empty scene).
    void Clear()
    {
        for (engine::SceneObject* root : scene->GetRootObjects())
            engine::SceneObject::Destroy(root);
        world.Step();
        GameData::ResetForTests();
        DataStoreAge::ResetForTests();
    }

    /// Builds the scene; `levels` level templates by name (the shipped ball templates).
    virtual void Build(const std::vector<std::string>& templates = {"Templates/Balls/Pebble"})
    {
        levelList.m_levels.clear();
        for (size_t i = 0; i < templates.size(); ++i)
        {
            Level level;
            level.m_level_id = "level" + std::to_string(i);
            level.m_baseModel = engine::TemplateRef(templates[i]);
            levelList.m_levels.push_back(level);
        }
        screenstest::Construction construction;
        globals = Make("Globals")->AddComponent<Globals>();
        game = Add<GameManager>("GameManager");
        model = Add<ModelController>("ModelController");
        engine::SceneObject* store = Make("Store", model->GetSceneObject());
        engine::SceneObject* tilt = Make("Nghieng", store);
        model->store = store->GetTransform();
        model->nghieng = tilt->GetTransform();
        model->rotateSpeed = 90.f;

        engine::SceneObject* shops = Make("Shops");
        patterns = shops->AddComponent<ShopPatternManager>();
        plain.SetName("Plain");
        stripes.SetName("Stripes");
        patterns->allData = {&plain, &stripes};

        engine::SceneObject* root = Make("Popups");
        auto* popups = root->AddComponent<PopupManager>();
        gameScreen = Add<RecordingGame>("Game", root);
        center = Make("NextCenter", gameScreen->GetSceneObject());
        right = Make("NextRight", gameScreen->GetSceneObject());
        gameScreen->buttonNextCenter = center;
        gameScreen->buttonNextRight = right;
        nav = Add<RecordingNav>("Nav", root);
        stepBar = Add<StepProgressView>("StepProgress", nav->GetSceneObject());
        nav->stepProgressView = stepBar;
        stepBar->text = Add<engine::Text>("Percent", stepBar->GetSceneObject());
        restart = Add<engine::Button>("Restart", nav->GetSceneObject());
        nav->buttonRestart = restart;
        fx = Add<RecordingFx>("Fx", root);
        auto* confetti = Add<engine::ParticleSystem>("Confetti", fx->GetSceneObject());
        confetti->duration = 1.5f;
        confetti->looping = false;
        confetti->playOnAwake = false;
        fx->m_confetti = confetti;
        progress = Add<HeldProgress>("Progress", root);
        result = Add<PopupGameResult>("Result", root);
        gameOver = Add<PopupGameOver>("GameOver", root);
        debug = Add<PopupDebug>("Debug", root);
        for (Popup* p : std::vector<Popup*>{gameScreen, nav, progress, result, gameOver, debug})
            p->GetSceneObject()->SetActive(false);

        globals->popupManager = popups;
        globals->gameManager = game;
        globals->modelController = model;
        globals->shopPatternManager = patterns;
        globals->m_levelsConfig = &levelList;

        // The play camera in the scene's ball pose: the ball at the origin fills the middle of the
        // 540 x 960 screen.
        engine::SceneObject* rig = Make("GameCamera");
        auto* camera = rig->AddComponent<engine::Camera>();
        camera->SetAspect(540.f / 960.f);
        gameCamera = rig->AddComponent<GameViewCamera>();
        gameCamera->cam = camera;
        gameCamera->dataPaper = GameViewCamera::Data({0.f, 0.25f, -2.3f}, {6.f, 0.f, 0.f});
        gameCamera->dataBall = gameCamera->dataPaper;
        gameCamera->SetData(gameCamera->dataBall);
        globals->gameViewCamera = gameCamera;
        BuildTools(construction);
    }

    /// The tools and views of the crafting steps, added once they exist.
    virtual void BuildTools(screenstest::Construction&) {}

    static void Pointer(engine::DisplayEventType type, engine::Vector2 at)
    {
        engine::DisplayEvent e;
        e.type = type;
        e.position = at;
        e.pressed = type != engine::DisplayEventType::PointerUp;
        engine::DisplayEvents::Push(e);
    }
    void Down(engine::Vector2 at = {270.f, 480.f}) { Pointer(engine::DisplayEventType::PointerDown, at); }
    void Move(engine::Vector2 at) { Pointer(engine::DisplayEventType::PointerMove, at); }
    void Up(engine::Vector2 at = {270.f, 480.f}) { Pointer(engine::DisplayEventType::PointerUp, at); }
    void Key(int key)
    {
        engine::DisplayEvent e;
        e.type = engine::DisplayEventType::KeyDown;
        e.key = key;
        engine::DisplayEvents::Push(e);
        world.Step();
        e.type = engine::DisplayEventType::KeyUp;
        engine::DisplayEvents::Push(e);
    }

    /// Log lines of the road, in order: analytics events of the first client (by name and sub-level),
    /// interstitials, confetti and the screens' notes.
    std::vector<std::string> Road()
    {
        std::vector<std::string> lines;
        for (const std::string& line : world.Log().Texts())
        {
            if (line.rfind("ads.ShowInterstitial(", 0) == 0 || line.rfind("nav.", 0) == 0 ||
                line.rfind("progress.", 0) == 0 || line.rfind("PopupGame", 0) == 0 || line == "confetti")
                lines.push_back(line);
        }
        return lines;
    }
    /// The level and sub-level events that reached the client of the game's analytics flags, as
    /// "name level sublevel" (the numbers as sent: level index + 1, the sub-level).
    std::vector<std::string> Stages() const
    {
        std::vector<std::string> out;
        for (const std::string& entry : recording.Entries())
        {
            if (entry.rfind("analytics4.LogEvent(game_", 0) != 0)
                continue;
            const std::string name = entry.substr(20, entry.find_first_of(",)", 20) - 20);
            std::string text = name;
            for (const char* key : {"level_number=", "sublevel_number="})
            {
                const size_t at = entry.find(std::string(", ") + key);
                if (at != std::string::npos)
                {
                    const size_t from = at + 2 + std::string(key).size();
                    text += " " + entry.substr(from, entry.find_first_of(",)", from) - from);
                }
            }
            out.push_back(text);
        }
        return out;
    }

    struct SavedAds
    {
        int startLevel;
        float afterInter;
        float afterRewarded;
    } saved{};
    LevelsConfig levelList;
    PatternData plain;
    PatternData stripes;
    Globals* globals = nullptr;
    GameManager* game = nullptr;
    ModelController* model = nullptr;
    ShopPatternManager* patterns = nullptr;
    PopupGame* gameScreen = nullptr;
    engine::SceneObject* center = nullptr;
    engine::SceneObject* right = nullptr;
    RecordingNav* nav = nullptr;
    StepProgressView* stepBar = nullptr;
    engine::Button* restart = nullptr;
    PopupFx* fx = nullptr;
    HeldProgress* progress = nullptr;
    PopupGameResult* result = nullptr;
    PopupGameOver* gameOver = nullptr;
    PopupDebug* debug = nullptr;
    GameViewCamera* gameCamera = nullptr;
};

} // namespace roadtest
