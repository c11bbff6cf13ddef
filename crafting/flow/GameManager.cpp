/*
 * Drives a level from preview through play to its result or failure. StartGame prepares the
 * screens and model and launches the polling routine, which offers the Next button whenever the
 * current step is passed. ShowResult and ShowGameOver stop that routine first, then report, update
 * the counters in GameData and open their popup. Screens and controllers are looked up at each
 * use, and one that is absent is skipped.
 */
#include "crafting/flow/GameManager.h"

#include "core/locator/Globals.h"
#include "core/save/DataStoreAge.h"
#include "core/state/GameData.h"
#include "crafting/flow/LevelScreens.h"
#include "crafting/model/ModelController.h"
#include "crafting/tools/ToolView.h"
#include "engine/core/Console.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Time.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/PopupGame.h"
#include "screens/menu/PopupNav.h"
#include "screens/popups/PopupDebug.h"
#include "screens/popups/PopupGameOver.h"
#include "screens/popups/PopupGameResult.h"
#include "screens/shop/ShopPatternManager.h"
#include "services/analytics/Analytics.h"
#include "services/cross_promo/CrossPromoView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace
{
// Looked up afresh on each call instead of being cached, so code that resumes after a wait does
// not hold an old pointer.
ModelController* Controller()
{
    Globals* globals = Globals::instance.Get();
    return globals ? globals->modelController.Get() : nullptr;
}

int LevelIndex()
{
    return GameData::LeveIndex()->Value();
}

void HideStepBarAndRestart()
{
    if (PopupNav* nav = crafting::LevelScreen<PopupNav>())
    {
        if (StepProgressView* bar = nav->stepProgressView.Get())
            bar->SetActive(false);
        if (engine::Button* restart = nav->buttonRestart.Get())
            restart->GetSceneObject()->SetActive(false);
    }
}

/// Next is offered on the right for Hammer, Paint and Pod: bit (step - 1) of 13.
bool IsRightButton(GameStep step)
{
    // 13 is 1101 in binary, so steps 1, 3 and 4 give true. Step 2 shifts it to 6, whose lowest bit
    // is 0, and gives false. The range check keeps the shift between 0 and 3.
    const int index = static_cast<int>(step);
    return index >= 1 && index <= 4 && ((13 >> (index - 1)) & 1) != 0;
}
} // namespace

void GameManager::OnCreate()
{
    Globals* globals = Globals::instance.Get();
    if (TrophiesShelfController* shelf = globals ? globals->trophiesShelfController.Get() : nullptr)
        shelf->Initialize();
}

void GameManager::PreviewGame()
{
    engine::Console::Log("GameManager.PreviewGame");
    if (Tobrin::CrossPromo::CrossPromoView* banner = m_crossPromoView.Get())
        banner->Show();
    if (ModelController* controller = Controller())
    {
        controller->ShowTemplate();
        controller->SetPlaying(false);
    }
}

void GameManager::StartGame()
{
    engine::Console::Log("GameManager.StartGame");
    if (Tobrin::CrossPromo::CrossPromoView* banner = m_crossPromoView.Get())
        banner->Hide();
    Globals* globals = Globals::instance.Get();
    ModelController* controller = Controller();
    // A model already on show, for instance from PreviewGame, is kept instead of being set up
    // again.
    if (controller && !controller->ShowingModel())
        controller->ShowTemplate();
    if (PopupGame* game = crafting::LevelScreen<PopupGame>())
        game->Open();
    if (PopupNav* nav = crafting::LevelScreen<PopupNav>())
        if (StepProgressView* bar = nav->stepProgressView.Get())
        {
            bar->SetActive(true);
            bar->SetPercent(0.f);
        }
    // Every level starts with the default pattern.
    if (ShopPatternManager* patterns = globals ? globals->shopPatternManager.Get() : nullptr)
        patterns->SetCurrentData(patterns->FirstData());
    if (ToolView* hammer = globals ? globals->hammerView.Get() : nullptr)
        hammer->Hide();
    // Ends a loop left from an earlier start, so that two loops never offer steps side by side.
    StopPolling();
    coUpdate = StartRoutine(IEUpdate());
    if (controller)
        controller->SetPlaying(true);
    Analytics::LevelStart(LevelIndex());
    Analytics::StageStart(LevelIndex(), 1);
}

engine::Routine GameManager::IEUpdate()
{
    // Shared with the offered callback, which the game screen may keep after this loop has stopped.
    auto lastStep = std::make_shared<GameStep>(GameStep::Review);
    // Each offer gets its own click flag, so a click on an older offer cannot end a newer wait.
    auto clicked = std::make_shared<bool>(false);
    // Kept apart from lastStep, which changes only on a click; this one just keeps the log to one
    // line per step.
    GameStep loggedStep = GameStep::Review;
    while (true)
    {
        ModelController* controller = Controller();
        if (!controller)
        {
            // Without a controller the loop must still yield, or it would spin within a single
            // frame.
            co_await engine::WaitForNextFrame{};
            continue;
        }
        const float wait = controller->DeltaTimeCheckNext();
        // A wait no longer than the current frame becomes a one-frame wait: at a frame time of
        // 0.016 s, 0.01 s means the next frame, while 0.5 s uses the timer.
        if (wait <= engine::Time::DeltaTime())
            co_await engine::WaitForNextFrame{};
        else
            co_await engine::WaitForSeconds(wait);
        // The controller may have gone during the wait, so the pointer from before it must not be
        // used.
        controller = Controller();
        if (!controller)
            continue;
        PopupDebug* debug = crafting::LevelScreen<PopupDebug>();
        // The debug switch allows the offer even for a step that is not passed.
        if (!((debug && debug->IsNextButton) || controller->IsPassed()))
            continue;
        *clicked = false;
        const GameStep step = controller->Step();
        if (step != *lastStep && step != loggedStep)
        {
            // Once per step, though Paint is offered on every frame.
            loggedStep = step;
            engine::Console::Log("GameManager: Next offered at step " +
                                 std::to_string(static_cast<int>(step)));
        }
        // After a click, lastStep holds the step read right after NextStepWithFX, and no offer is
        // made while the controller still reports that step. It begins as Review, so Review is not
        // offered before a first click.
        if (step != *lastStep)
            if (PopupGame* game = crafting::LevelScreen<PopupGame>())
                game->ShowNextStep(IsRightButton(step),
                                   [clicked, lastStep]
                                   {
                                       *clicked = true;
                                       // The model is looked up at the time of the click. The flag
                                       // is set before this, so the wait ends even when no model
                                       // is found.
                                       ModelController* model = Controller();
                                       if (model)
                                       {
                                           model->NextStepWithFX();
                                           *lastStep = model->Step();
                                       }
                                       if (PopupNav* nav = crafting::LevelScreen<PopupNav>())
                                           nav->HideBonusView();
                                   });
        // The frame keeps the flag alive while it waits; the condition only reads it.
        const bool* click = clicked.get();
        // Besides a click, the wait ends when the controller is gone or the step is no longer
        // passed. At Paint it ends at once, so the loop goes on polling and refreshes the offer.
        co_await engine::WaitUntil(
            [click]
            {
                ModelController* model = Controller();
                return *click || !model || !model->IsPassed() || model->Step() == GameStep::Paint;
            });
        clicked = std::make_shared<bool>(false);
    }
}

void GameManager::StopPolling()
{
    if (coUpdate)
        StopRoutine(coUpdate);
    // Clearing the handle makes a second call do nothing and lets StartGame store a new routine.
    coUpdate = {};
}

void GameManager::ShowResult(float percentDone)
{
    StopPolling();
    if (PopupGame* game = crafting::LevelScreen<PopupGame>())
        game->Close();
    ModelController* controller = Controller();
    // Without a controller the three shares count as 0, and the result is still computed and
    // shown.
    const float hammer = controller ? controller->PercentHammer() : 0.f;
    const float reflect = controller ? controller->PercentReflect() : 0.f;
    const float scale = controller ? controller->PercentScale() : 0.f;
    const int stars = GameData::GetStar(hammer, reflect, scale, percentDone);
    // A bonus level passes 1.5 as the factor for the coins, any other level 1.
    const int coins = GameData::GetMoney(stars, GameData::isBonusLevel ? 1.5f : 1.f);
    const auto attempts = GameData::LevelAttemptsCount();
    // LevelIndex and the attempt counter are read live, so the report must come before both
    // change: level 7 won on attempt 3 is reported as 7 and 3, and only then become 8 and 1.
    Analytics::LevelComplete(LevelIndex(), attempts->Value(), stars, coins);
    // A non-negative RestartedLevelID marks a replayed level, which must not move the player's
    // level on. It is reset to -1 below, after this test.
    if (GameData::RestartedLevelID < 0)
        GameData::LeveIndex()->SetValue(LevelIndex() + 1);
    if (PopupGameResult* result = crafting::LevelScreen<PopupGameResult>())
        result->Open(percentDone, hammer, reflect, scale);
    HideStepBarAndRestart();
    attempts->SetValue(1);
    GameData::RestartedLevelID = -1;
    GameData::isShowLevelForce = false;
}

void GameManager::ShowGameOver()
{
    StopPolling();
    const auto attempts = GameData::LevelAttemptsCount();
    Analytics::LevelFail(LevelIndex(), attempts->Value());
    // The failed attempt is reported under its own number before the count rises: failing attempt
    // 2 reports 2 and stores 3. The level index stays as it is.
    attempts->SetValue(attempts->Value() + 1);
    if (PopupGame* game = crafting::LevelScreen<PopupGame>())
        game->Close();
    if (PopupGameOver* over = crafting::LevelScreen<PopupGameOver>())
        over->Open();
    HideStepBarAndRestart();
    // Saving comes last, when the attempt counter already holds its new value.
    DataStoreAge::SaveData(true);
}

void GameManager::Restart()
{
    // Reset before the scene is loaded again, so the restarted level begins from its first part.
    GameData::SubLevelIndex = 0;
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveScene()->BuildIndex());
}

float GameManager::GameSpeed()
{
    return engine::Time::TimeScale();
}

void GameManager::SetGameSpeed(float value)
{
    // The remainder by 3 is raised to at least 1, so the scale stays from 1 up to just under 3: 2
    // stays 2, 3 wraps to 0 and becomes 1, 4 gives 1. Raising the speed by 1 each time thus
    // alternates between 1 and 2.
    engine::Time::SetTimeScale(std::max(1.f, std::fmod(value, 3.f)));
}

void GameManager::RegisterFields(engine::TypeBuilder<GameManager>& t)
{
    // Only the banner reference is registered as a field; coUpdate holds a running routine and is
    // left out.
    t.Field("m_crossPromoView", &GameManager::m_crossPromoView);
    t.Method("PreviewGame", &GameManager::PreviewGame);
    t.Method("StartGame", &GameManager::StartGame);
    t.Method("ShowResult", &GameManager::ShowResult);
    t.Method("ShowGameOver", &GameManager::ShowGameOver);
    t.Method("Restart", &GameManager::Restart);
}
