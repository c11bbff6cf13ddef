/*
 * Drives the level flow of the game manager over a complete road scene, from the menu preview to
 * the result, game over or restart. A test starts a level, puts the model into a chosen state,
 * then either calls the manager directly or lets frames pass so that its polling offers the Next
 * button. Outcomes are read from static game data, the visibility of screens, and recorded calls
 * and analytics events. The static data is shared, so the order in which values are set, reported
 * and reset is a large part of what is checked.
 */
#include "crafting/RoadTestSupport.h"

#include "core/save/DataStoreAge.h"
#include "engine/object/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

class GameManagerTest : public roadtest::RoadTest
{
  protected:
    /// The scene, its first frame, then the level started from the menu.
    void Start()
    {
        // The objects need their first frame before the game is used, and the preview comes before
        // the start, as in the menu.
        Build();
        world.Step();
        game->PreviewGame();
        game->StartGame();
    }

    // Keeps the order of the calls and covers the whole test so far, so callers compare counts
    // before and after rather than expect an empty list.
    std::vector<std::string> Offers()
    {
        std::vector<std::string> offers;
        for (const std::string& line : Road())
            if (line.rfind("PopupGame.ShowNextStep", 0) == 0)
                offers.push_back(line);
        return offers;
    }

    /// Which Next button shows.
    std::string Shown() const
    {
        // "both" is a distinct answer, so a button left over from an earlier step fails a
        // comparison instead of hiding behind the expected one.
        if (right->ActiveSelf())
            return center->ActiveSelf() ? "both" : "right";
        return center->ActiveSelf() ? "center" : "none";
    }
};

// The rows fit a remainder by 3 raised to at least 1: 3 gives 0 and so 1, 4 gives 1, 5 gives 2,
// and 0.5 is lifted to 1. Adding one to the current speed therefore goes from 1 to 2, then from 3
// back to 1.
TEST_F(GameManagerTest, GameSpeedAlternatesOneAndTwo)
{
    struct Row
    {
        float value;
        float speed;
    } rows[] = {{3.f, 1.f}, {2.f, 2.f}, {0.5f, 1.f}, {4.f, 1.f}, {5.f, 2.f}};
    for (const Row& row : rows)
    {
        GameManager::SetGameSpeed(row.value);
        EXPECT_FLOAT_EQ(GameManager::GameSpeed(), row.speed) << row.value;
    }
    GameManager::SetGameSpeed(1.f);
    GameManager::SetGameSpeed(GameManager::GameSpeed() + 1.f);
    EXPECT_FLOAT_EQ(GameManager::GameSpeed(), 2.f) << "the speed button adds one";
    GameManager::SetGameSpeed(GameManager::GameSpeed() + 1.f);
    EXPECT_FLOAT_EQ(GameManager::GameSpeed(), 1.f);
}

TEST_F(GameManagerTest, StartGamePlaysTheLevelFromTheMenu)
{
    Build();
    world.Step();
    // A pattern other than the default is chosen first, otherwise the reset expected after the
    // start would not show.
    patterns->SetCurrentData(&stripes);
    game->PreviewGame();
    EXPECT_TRUE(model->ShowingModel()) << "the menu previews the level's model";
    EXPECT_FALSE(model->Playing());
    // Kept to compare identity: starting must go on with this very object and not build a second
    // model.
    ModelView* preview = model->CurrentModel();
    game->StartGame();
    EXPECT_EQ(model->CurrentModel(), preview) << "the previewed model is the one played";
    EXPECT_TRUE(model->Playing());
    EXPECT_TRUE(game->Polling());
    EXPECT_TRUE(gameScreen->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(stepBar->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(patterns->IsDefaultPattern()) << "every level starts with the default pattern";
    EXPECT_EQ(Stages(), (std::vector<std::string>{"game_start_level 1", "game_start_sublevel 1 1"}));
}

// The preview is optional: without it StartGame has to show the model itself, and play still
// begins at the growing step.
TEST_F(GameManagerTest, StartGameWithoutAPreviewShowsTheModelItself)
{
    Build();
    world.Step();
    game->StartGame();
    EXPECT_TRUE(model->ShowingModel());
    EXPECT_EQ(model->Step(), GameStep::IncreaseSize);
}

TEST_F(GameManagerTest, ShowResultPaysAndMovesOnInItsOrder)
{
    Start();
    // Attempts and the force flag get values that differ from their expected end state, so the
    // resets below are visible.
    GameData::LevelAttemptsCount()->SetValue(3);
    GameData::isShowLevelForce = true;
    // Hammering and polishing are completed and the scale is set to the perfect one, which gives
    // the full score in all three parts.
    model->CurrentModel()->ClearHammer();
    model->CurrentModel()->ClearPolish();
    model->CurrentModel()->SetScale(model->CurrentModel()->PerfectOkScale());
    const double money = GameData::Money()->Value();
    // Drops the events of the level start, so the search below sees only what ShowResult sends.
    recording.Clear();
    game->ShowResult(1.f);
    EXPECT_FALSE(game->Polling());
    EXPECT_FALSE(gameScreen->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(world.Log().Contains("PopupGameResult.Open(1, 1, 1, 1)"));
    EXPECT_FALSE(stepBar->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(restart->GetSceneObject()->ActiveSelf());
    // Three scores and one test star: 4 stars, 400 coins, reported with the old attempts.
    bool found = false;
    for (const std::string& e : recording.Entries())
        if (e.rfind("analytics4.LogEvent(game_complete_level", 0) == 0)
        {
            found = true;
            // The event carries 3 although the stored counter reads 1 afterwards, so the report
            // must be sent before the counter is reset.
            EXPECT_NE(e.find("attempts_count=3"), std::string::npos) << e;
            EXPECT_NE(e.find("stars=4"), std::string::npos) << e;
            EXPECT_NE(e.find("coins_earned=400"), std::string::npos) << e;
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(GameData::LeveIndex()->Value(), 1);
    EXPECT_EQ(GameData::LevelAttemptsCount()->Value(), 1);
    // -1 means that no level is being replayed.
    EXPECT_EQ(GameData::RestartedLevelID, -1);
    EXPECT_FALSE(GameData::isShowLevelForce);
    EXPECT_EQ(GameData::Money()->Value(), money) << "the result screen pays, not the level flow";
}

// A bonus level pays 400 * 1.5 = 600. A replay pays the normal 400 but leaves the level index at
// 0, since that level was already passed once.
TEST_F(GameManagerTest, ABonusLevelPaysHalfAgainAndAReplayKeepsTheIndex)
{
    struct Row
    {
        const char* name;
        bool bonus;
        int restarted;
        const char* coins;
        int indexAfter;
    } rows[] = {{"regular", false, -1, "coins_earned=400", 1},
                {"bonus", true, -1, "coins_earned=600", 1},
                {"replay", false, 0, "coins_earned=400", 0}};
    for (const Row& row : rows)
    {
        // Each row needs a fresh scene and fresh data: the regular row moves the index to 1, and
        // the bonus row expects 1 again, not 2.
        Clear();
        recording.Clear();
        Start();
        GameData::isBonusLevel = row.bonus;
        GameData::RestartedLevelID = row.restarted;
        model->CurrentModel()->ClearHammer();
        model->CurrentModel()->ClearPolish();
        model->CurrentModel()->SetScale(model->CurrentModel()->PerfectOkScale());
        game->ShowResult(1.f);
        bool paid = false;
        // One matching event is enough. Event name and coins must be in the same entry, so a sum
        // reported by another event does not count.
        for (const std::string& e : recording.Entries())
            paid = paid || (e.rfind("analytics4.LogEvent(game_complete_level", 0) == 0 &&
                            e.find(row.coins) != std::string::npos);
        EXPECT_TRUE(paid) << row.name;
        EXPECT_EQ(GameData::LeveIndex()->Value(), row.indexAfter) << row.name;
        EXPECT_EQ(GameData::RestartedLevelID, -1) << row.name;
    }
}

// The event reports the 2 attempts made before this failure, and only then does the counter go to
// 3. The level index stays, so the same level is played next.
TEST_F(GameManagerTest, ShowGameOverReportsTheOldAttemptsAndSavesAtOnce)
{
    Start();
    GameData::LevelAttemptsCount()->SetValue(2);
    recording.Clear();
    game->ShowGameOver();
    EXPECT_FALSE(game->Polling());
    bool reported = false;
    for (const std::string& e : recording.Entries())
        reported = reported || (e.rfind("analytics4.LogEvent(game_fail_level", 0) == 0 &&
                                e.find("attempts_count=2") != std::string::npos);
    EXPECT_TRUE(reported);
    EXPECT_EQ(GameData::LevelAttemptsCount()->Value(), 3);
    EXPECT_FALSE(gameScreen->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(gameOver->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(stepBar->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(restart->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(GameData::LeveIndex()->Value(), 0);
    EXPECT_TRUE(std::filesystem::exists(DataStoreAge::DataPath())) << "the save is written at once";
}

TEST_F(GameManagerTest, RestartReloadsTheActiveSceneFromTheFirstSubLevel)
{
    std::vector<std::string> built;
    engine::SceneManager::SetBuildList({"Launcher", "Road"});
    // The builder stands in for loading a scene and notes each name, so a reload appears as a
    // second entry.
    engine::SceneManager::SetSceneBuilder(
        [&built](engine::Scene& loaded)
        {
            built.push_back(loaded.Name());
            return true;
        });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Road"));
    auto* manager = engine::SceneObject::Create("GameManager")->AddComponent<GameManager>();
    // A value other than 0, so that going back to the first sub-level can be seen.
    GameData::SubLevelIndex = 4;
    manager->Restart();
    EXPECT_EQ(GameData::SubLevelIndex, 0);
    // The reload is looked for after a frame, unlike the first load, which LoadSceneNow carries
    // out at once.
    world.Step();
    EXPECT_EQ(built, (std::vector<std::string>{"Road", "Road"}));
    // The builder refers to the local list above, so it must be removed before that list goes out
    // of scope.
    engine::SceneManager::SetSceneBuilder(nullptr);
    engine::SceneManager::SetBuildList({});
}

TEST_F(GameManagerTest, NextIsOfferedOncePerPassedStepOnTheRightSide)
{
    Start();
    model->SetCurrentStep(GameStep::Hammer);
    Wait(1.2f);
    EXPECT_TRUE(Offers().empty()) << "an unhammered model has not passed";
    model->CurrentModel()->ClearHammer();
    // Much longer than the 0.6 seconds that suffice for an offer elsewhere, so a repeated offer
    // would have time to appear.
    Wait(2.f);
    EXPECT_EQ(Offers(), std::vector<std::string>{"PopupGame.ShowNextStep(right)"}) << "offered once";
    EXPECT_EQ(Shown(), "right");

    gameScreen->ClickNext();
    // Leaves time for the confetti and the transition. The step has not changed directly after the
    // click.
    Wait(2.f);
    ASSERT_EQ(model->Step(), GameStep::Polish);
    // Still the one offer from the hammer step, because the list is cumulative.
    EXPECT_EQ(Offers().size(), 1u) << "an unpolished model is not offered";
    model->CurrentModel()->ClearPolish();
    Wait(0.6f);
    EXPECT_EQ(Offers().size(), 2u);
    EXPECT_EQ(Offers().back(), "PopupGame.ShowNextStep(center)");
    EXPECT_EQ(Shown(), "center");
}

// Paint needs no finished state to count as passed and the offer is not held back after the first,
// so ten frames give nearly ten calls. The range leaves room for up to two frames without one.
TEST_F(GameManagerTest, PaintIsOfferedEveryFrameUntilTheStepChanges)
{
    Start();
    model->SetCurrentStep(GameStep::Paint);
    world.Step(10);
    const size_t offers = Offers().size();
    EXPECT_GE(offers, 8u);
    EXPECT_LE(offers, 10u);
    EXPECT_EQ(Offers().back(), "PopupGame.ShowNextStep(right)");
}

TEST_F(GameManagerTest, TheDeveloperSwitchOffersNextWhileGrowing)
{
    Start();
    world.Step(3);
    EXPECT_TRUE(Offers().empty()) << "growing never counts as passed";
    debug->IsNextButton = true;
    world.Step(3);
    // Growing does not count as passed, so the wait after an offer ends at once and it comes again.
    ASSERT_FALSE(Offers().empty());
    EXPECT_EQ(Offers().back(), "PopupGame.ShowNextStep(center)");
    EXPECT_EQ(Shown(), "center");
    debug->IsNextButton = false;
    // Taken after the switch is off, so any further offer would raise the count.
    const size_t offers = Offers().size();
    world.Step(3);
    EXPECT_EQ(Offers().size(), offers) << "switched off, growing is not offered";
}

TEST_F(GameManagerTest, TheNextClickConfirmsTheStepItLeaves)
{
    Start();
    model->SetCurrentStep(GameStep::Hammer);
    model->CurrentModel()->ClearHammer();
    Wait(0.6f);
    ASSERT_EQ(Offers().size(), 1u);
    // The click only starts the change: the step stays at Hammer while the confetti plays, and
    // Polish is reached during the wait below.
    gameScreen->ClickNext();
    EXPECT_TRUE(model->IsStepChanging()) << "the confetti plays before the transition";
    EXPECT_EQ(model->Step(), GameStep::Hammer);
    Wait(2.f);
    EXPECT_EQ(model->Step(), GameStep::Polish);
    const std::vector<std::string> road = Road();
    // Checks only that the bonus view was hidden at some point, not when.
    EXPECT_NE(std::find(road.begin(), road.end(), "nav.HideBonusView"), road.end());
}

} // namespace
