/*
 * Drives a test area through its life: enabling, the model's drop, the hand-over to the ball, the
 * finish and an early removal. Most tests call Build, show a model, make a probe area and step the
 * world before Setup passes the model in. Those that care only about what follows the hand-over
 * set m_moveForce, which puts the ball in place without the drop. OnLevelFinish ends the input and
 * stores the trophy at once, while AddOnDone listeners hear of it only after the feedback, so
 * tests wait before reading them. The last two tests reach the area through the step machine
 * instead.
 */
#include "TestAreaSupport.h"

#include "crafting/testarea/DefaultArea.h"
#include "engine/object/Object.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

namespace
{

using areatest::ProbeArea;
using areatest::TestAreaTest;
using engine::Vector3;

TEST(TestAreasConfigTest, TheFirstRowWithTheExactIdGivesTheTemplate)
{
    TestAreasConfig table;
    // The id pebble stands twice on purpose: the lookup has to stop at the first row and give
    // Range, not Second.
    table.m_testAreas = {{"pebble", engine::TemplateRef("Range")},
                         {"egg", engine::TemplateRef("Lane")},
                         {"pebble", engine::TemplateRef("Second")}};
    struct Case
    {
        const char* id;
        const char* expected; // null: no template
    };
    // The near misses differ from a real id in case or in length, so a lookup that ignored case or
    // accepted a prefix would return a row and fail here.
    for (const Case& c : {Case{"pebble", "Range"}, Case{"egg", "Lane"}, Case{"Pebble", nullptr},
                          Case{"peb", nullptr}, Case{"", nullptr}})
    {
        SCOPED_TRACE(c.id);
        const engine::TemplateRef* found = table.GetTestAreaBy(c.id);
        if (!c.expected)
            EXPECT_EQ(found, nullptr);
        else
        {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Name(), c.expected);
        }
    }
}

TEST_F(TestAreaTest, EnablingInitializesAndSetsTheFogSwitch)
{
    Build();
    for (const bool fog : {false, true})
    {
        SCOPED_TRACE(fog);
        // Starting from the opposite value makes an area that never touches the fog fail in both
        // passes.
        engine::RenderSettings::SetFog(!fog);
        screenstest::Construction construction;
        ProbeArea* area = MakeProbe();
        // The flag has to be set before construction.End(), because the fog is checked right after
        // it with no world step between.
        area->m_useFog = fog;
        construction.End();
        EXPECT_EQ(area->initializes, 1);
        EXPECT_EQ(engine::RenderSettings::Fog(), fog);
        area->GetSceneObject()->SetActive(false);
        EXPECT_EQ(area->deinitializes, 1);
        engine::Object::Destroy(area->GetSceneObject());
        world.Step();
    }
}

TEST_F(TestAreaTest, TheModelDropsInThenTheBallTakesItsLook)
{
    Build();
    ModelView* m = ShowModel();
    ASSERT_NE(m, nullptr);
    // The ball's own scale is 0.5, so finding 0.8 on it later proves that the value came from the
    // model.
    m->SetScale(0.8f);
    m->materialPropertyBlock.SetFloat("_Work", 0.5f);
    ProbeArea* area = MakeProbe();
    world.Step();
    // Taken before Setup, as the fixed point for the whole drop: the model starts 15 units above
    // it and must end on it.
    const Vector3 rest = area->DefaultPosition();
    EXPECT_NEAR(Vector3::Distance(rest, {0.f, 0.5f, 60.f}), 0.f, 1e-4f) << "the ball view's place";

    area->Setup(m);
    BallView* ball = area->Ball();
    EXPECT_TRUE(ball->Rigidbody()->IsKinematic());
    EXPECT_FALSE(ball->GetSceneObject()->ActiveSelf()) << "hidden while the model drops";
    const engine::Transform* pose = area->camView->GetTransform();
    EXPECT_NEAR(Vector3::Distance(gameCamera->Position(), pose->Position()), 0.f, 1e-4f);
    // Works out to 60: 1080 / 0.5625 is 1920, and 1920 / 32 is 60.
    EXPECT_NEAR(gameCamera->Fov(), 1080.f / (540.f / 960.f) / 32.f, 1e-3f)
        << "the camera view's pixels per unit";
    EXPECT_NEAR(Vector3::Distance(m->GetTransform()->Position(), rest + Vector3(0.f, 15.f, 0.f)), 0.f, 1e-4f);

    // A look at the middle of the drop: the model must have left the top and not yet reached the
    // rest height, with a margin of 0.1 at both ends. Input and tutorial stay off until the drop
    // is over, which the next wait, 1.1 s in total, covers.
    Wait(0.5f);
    const float y = m->GetTransform()->Position().y;
    EXPECT_GT(y, rest.y + 0.1f);
    EXPECT_LT(y, rest.y + 14.9f);
    EXPECT_FALSE(input->IsInputActive());
    EXPECT_EQ(tutorial->opens, 0);

    Wait(0.6f);
    EXPECT_TRUE(ball->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(m->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(ball->MeshFilter()->SharedMesh(), m->Mesh()) << "shared, not copied";
    EXPECT_EQ(ball->MeshRenderer()->SharedMaterial(), m->MeshRenderer()->SharedMaterial());
    EXPECT_FLOAT_EQ(ball->MaterialPropertyBlock().GetFloat("_Work"), 0.5f);
    EXPECT_FLOAT_EQ(ball->GetTransform()->LocalScale().x, 0.8f) << "the dropped model's scale";
    EXPECT_NEAR(Vector3::Distance(m->GetTransform()->Position(), rest), 0.f, 1e-3f);
    EXPECT_TRUE(input->IsInputActive());
    EXPECT_EQ(tutorial->opens, 1) << "the tutorial opens at once when the ball is in place";
}

TEST_F(TestAreaTest, HandOverFlagsChooseTheBallsTransform)
{
    Build();
    ModelView* m = ShowModel();
    m->SetScale(0.8f);
    {
        SCOPED_TRACE("m_moveForce: at once, the ball keeps its own scale and rotation");
        ProbeArea* area = MakeProbe();
        area->m_moveForce = true;
        // The tilt is there to be kept: a hand-over that copied the model's rotation would wipe it
        // out.
        area->Ball()->GetTransform()->SetEulerAngles({0.f, 0.f, 30.f});
        world.Step();
        area->Setup(m);
        BallView* ball = area->Ball();
        EXPECT_TRUE(ball->GetSceneObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(ball->GetTransform()->LocalScale().x, 0.5f);
        EXPECT_NEAR(ball->GetTransform()->EulerAngles().z, 30.f, 1e-3f);
        EXPECT_EQ(tutorial->opens, 1);
        EXPECT_TRUE(input->IsInputActive());
        engine::Object::Destroy(area->GetSceneObject());
        // The next block uses the same model, so it has to be active again before another area
        // takes it.
        m->GetSceneObject()->SetActive(true);
        world.Step();
    }
    {
        SCOPED_TRACE("m_isUsingBallScaleAndRotation: the model drops in the ball's scale and rotation");
        ProbeArea* area = MakeProbe();
        area->m_isUsingBallScaleAndRotation = true;
        area->Ball()->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.f, 45.f, 0.f));
        world.Step();
        area->Setup(m);
        // Read straight after Setup with no wait, so the model must have the ball's scale and
        // rotation from the start of the drop and not just at its end.
        EXPECT_FLOAT_EQ(m->GetTransform()->LocalScale().x, 0.5f);
        EXPECT_NEAR(m->GetTransform()->LocalEulerAngles().y, 45.f, 1e-3f);
    }
}

// One row of the finish table: the area's raw stars, the work flags and the replay state go in,
// and the remaining fields are what must come out.
struct FinishCase
{
    const char* name;
    float stars;
    bool hammer, reflect, scale; // work scores at 1 (else 0)
    // -1 means no replay is running; 0 is the id of the level under test.
    int restarted;               // GameData.RestartedLevelID
    bool hasTrophy;              // the level already has a trophy record
    bool positive;
    bool success;
    // The area's stars limited to 0..2 and brought to a whole number, plus one for each work flag.
    // For example, 1.99 with the hammer flag set is stored as 2 + 1 = 3.
    int storedStars;
    int levelIndexRaise;
};

class FinishTest : public TestAreaTest, public ::testing::WithParamInterface<FinishCase>
{
};

TEST_P(FinishTest, StarsTrophyFeedbackAndReplayRule)
{
    const FinishCase& c = GetParam();
    Build();
    ModelView* m = ShowModel();
    if (c.hammer)
        m->ClearHammer();
    if (c.reflect)
        m->ClearPolish();
    // A scale of 0.1 is far enough off to earn no bonus, so rows with the flag unset get nothing
    // from the scale.
    m->SetScale(c.scale ? m->PerfectOkScale() : 0.1f);
    ProbeArea* area = MakeProbe();
    area->m_moveForce = true;
    world.Step();
    area->Setup(m);
    if (c.hasTrophy)
    {
        // The record has to exist before the finish, because it decides whether a replay raises
        // the level index.
        TrophyViewData record;
        record.levelName = "level0";
        record.levelId = 0;
        GameData::SetTrophyData(record);
    }
    GameData::RestartedLevelID = c.restarted;
    const int levelIndex = GameData::LeveIndex()->Value();
    std::vector<float> done;
    area->AddOnDone([&](float stars) { done.push_back(stars); });

    area->stars = c.stars;
    area->OnLevelFinish(area->TotalStars());
    // The checks from here to the empty done list run without a wait, so all of this must happen
    // inside the OnLevelFinish call.
    EXPECT_TRUE(area->IsLevelEnded());
    EXPECT_FALSE(input->IsInputActive());
    EXPECT_EQ(GameData::LeveIndex()->Value(), levelIndex + c.levelIndexRaise);
    ASSERT_EQ(shelf->saved.size(), 1u);
    const TrophyResultData& trophy = shelf->saved[0];
    EXPECT_EQ(trophy.StarsCount, c.storedStars);
    EXPECT_EQ(trophy.IsTrophySuccess, c.success);
    EXPECT_EQ(trophy.LevelName, "level0");
    EXPECT_EQ(trophy.LevelId, 0);
    EXPECT_EQ(trophy.MeshFilter.Get(), area->Ball()->MeshFilter());
    EXPECT_EQ(trophy.MeshRenderer.Get(), area->Ball()->MeshRenderer());
    EXPECT_EQ(positive->IsPlaying(), c.positive);
    EXPECT_EQ(negative->IsPlaying(), !c.positive);
    EXPECT_TRUE(done.empty()) << "OnDone waits for the feedback effect";
    Wait(0.8f);
    ASSERT_EQ(done.size(), 1u);
    // Listeners get the limited area stars with their fraction and without the work bonuses: 1.99
    // arrives as 1.99 although the trophy stores 3, and 3.5 arrives as 2. The finite check comes
    // first because std::clamp hands a NaN straight back.
    EXPECT_FLOAT_EQ(done[0], std::isfinite(c.stars) ? std::clamp(c.stars, 0.f, 2.f) : 0.f);
    // This value is shared by the whole program and outlives the fixture, so it goes back to no
    // replay for the next test.
    GameData::RestartedLevelID = -1;
}

const float NaN = std::numeric_limits<float>::quiet_NaN();

// The first five rows vary the score and the work bonuses. The last three hold the score at 1 and
// vary replay and trophy record, and the index rises only for a replay with no record.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishTest,
    ::testing::Values(
        FinishCase{"TwoStarsArePositiveAndASuccess", 2.f, false, false, false, -1, false, true, true, 2, 0},
        FinishCase{"JustBelowTwoIsNegativeButStoresTwoPlusTheBonus", 1.99f, true, false, false, -1, false,
                   false, false, 3, 0},
        FinishCase{"NoAreaStarsStoreOnlyTheWorkBonuses", 0.f, true, true, true, -1, false, false, false, 3,
                   0},
        FinishCase{"MoreThanTwoCountsAsTwo", 3.5f, false, false, false, -1, false, true, true, 2, 0},
        FinishCase{"ANonFiniteValueCountsAsNothing", NaN, false, true, false, -1, false, false, false, 1, 0},
        FinishCase{"AReplayWithoutATrophyRaisesTheLevelIndex", 1.f, false, false, false, 0, false, false,
                   false, 1, 1},
        FinishCase{"AReplayWithATrophyLeavesIt", 1.f, false, false, false, 0, true, false, false, 1, 0},
        FinishCase{"ANormalLevelWithATrophyLeavesIt", 1.f, false, false, false, -1, true, false, false, 1,
                   0}),
    [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

TEST_F(TestAreaTest, TheFinishRunsOnceAndGoesOnPastFailingWrites)
{
    Build();
    ModelView* m = ShowModel();
    ProbeArea* area = MakeProbe();
    area->m_moveForce = true;
    world.Step();
    area->Setup(m);
    int done = 0;
    area->AddOnDone([&](float) { ++done; });
    // Two separate writes fail in this test, the trophy here and the game save below, and neither
    // may stop the finish.
    shelf->fail = true;
    // A full disk for the game save: the forced save cannot be written.
    const std::string save = DataStoreAge::DataPath();
    engine::FileSystem::SetOperationHook(
        [save](engine::FileSystem::Operation operation, const std::string& path) {
            // rfind with position 0 matches only at the start of the path, so this is a prefix
            // test: writes to the save path, or to a name that begins with it, report a full disk,
            // and everything else gets 0, meaning no error.
            return operation == engine::FileSystem::Operation::Write && path.rfind(save, 0) == 0 ? ENOSPC : 0;
        });

    area->stars = 2.f;
    area->OnLevelFinish(2.f);
    // The second call carries a different score and must be ignored; otherwise the listener count,
    // the saved trophies and the logged errors would all double.
    area->OnLevelFinish(1.f);
    Wait(1.f);
    // The hook is global to the file system, so it is taken out before the checks and cannot reach
    // later tests.
    engine::FileSystem::SetOperationHook({});
    EXPECT_EQ(done, 1) << "the finishing sequence runs once";
    EXPECT_EQ(shelf->saved.size(), 1u);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "the trophy could not be kept"), 1u);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "game save could not be written"), 1u);
    // After a full second the effect may have ended and removed itself, so an effect that is no
    // longer alive also counts as played.
    EXPECT_TRUE(positive->IsPlaying() || !positive->IsAlive()) << "the feedback still played";
}

TEST_F(TestAreaTest, FinishWithoutSubscriberRunsToTheEnd)
{
    Build();
    ModelView* m = ShowModel();
    ProbeArea* area = MakeProbe();
    area->m_moveForce = true;
    world.Step();
    area->Setup(m);
    // With no listener added, the sequence has to pass the point where it would report the stars
    // and still keep the trophy.
    area->OnLevelFinish(1.f);
    Wait(1.f);
    EXPECT_EQ(shelf->saved.size(), 1u);
    EXPECT_TRUE(area->IsLevelEnded());
}

TEST_F(TestAreaTest, KeyedTutorialDelays)
{
    Build();
    ModelView* m = ShowModel();
    ProbeArea* area = MakeProbe();
    area->m_moveForce = true;
    world.Step();
    area->Setup(m);
    ASSERT_EQ(tutorial->opens, 1);

    area->ShowTutorial(false);
    // The second request neither replaces nor restarts the first. Both are due at 3 s, so nothing
    // has opened at 2.9 s and the count goes from 1 to 3 by 3.1 s.
    area->ShowTutorial(false);
    Wait(2.9f);
    EXPECT_EQ(tutorial->opens, 1);
    Wait(0.2f);
    EXPECT_EQ(tutorial->opens, 3) << "each request opens the tutorial once after 3 s";

    area->ShowTutorial(false);
    Wait(1.f);
    // Asked for one second after the first, so two openings with different due times are waiting
    // when the single hide comes.
    area->ShowTutorial(false);
    area->HideTutorial();
    // Counted after the hide, so the hide's own close is not held against the wait. The 3.5 s that
    // follow outlast both due times.
    const int closes = tutorial->closes;
    Wait(3.5f);
    EXPECT_EQ(tutorial->opens, 3) << "hiding drops both pending openings";
    EXPECT_EQ(closes, tutorial->closes);

    area->OnLevelFinish(0.f);
    // Both forms of the request are tried, since either could bring the tutorial up over a
    // finished level.
    area->ShowTutorial(true);
    area->ShowTutorial(false);
    Wait(3.5f);
    EXPECT_EQ(tutorial->opens, 3) << "no tutorial after the finish";
}

TEST_F(TestAreaTest, AnAreaRemovedMidwayLeavesNothingPending)
{
    Build();
    ModelView* m = ShowModel();
    {
        SCOPED_TRACE("during the drop");
        ProbeArea* area = MakeProbe();
        world.Step();
        area->Setup(m);
        // Leaves a delayed tutorial waiting next to the running drop, so the removal at 0.3 s has
        // two things to cancel. The 3.5 s wait afterwards is longer than either needs.
        area->ShowTutorial(false);
        Wait(0.3f);
        engine::Object::Destroy(area->GetSceneObject());
        Wait(3.5f);
        EXPECT_TRUE(m->GetSceneObject()->ActiveSelf()) << "the drop's end never ran";
        EXPECT_EQ(tutorial->opens, 0);
    }
    {
        SCOPED_TRACE("during the feedback");
        ProbeArea* area = MakeProbe();
        area->m_moveForce = true;
        world.Step();
        area->Setup(m);
        int done = 0;
        area->AddOnDone([&](float) { ++done; });
        area->OnLevelFinish(1.f);
        // Removed before any time passes, so the finish is still waiting for its feedback and the
        // listener must not be called.
        engine::Object::Destroy(area->GetSceneObject());
        Wait(1.f);
        EXPECT_EQ(done, 0);
    }
}

/// The step machine's hand-over: Review ends, the level's area opens with the model, its OnDone leads
/// through the progress screen to the result, and the area goes.
TEST_F(TestAreaTest, TheRoadOpensTheLevelsAreaAndFinishesThroughIt)
{
    Build();
    // The row's id has to equal the level's id exactly, or the manager finds no area for the step.
    areaTable.m_testAreas = {{"level0", engine::TemplateRef("Templates/TestAreas/TargetRange")}};
    ModelView* m = ShowModel();
    model->SetCurrentStep(GameStep::Review);
    model->NextStep();
    EXPECT_EQ(model->Step(), GameStep::Test);
    auto* area = dynamic_cast<DefaultArea*>(manager->AbstractTestArea());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetSceneObject()->Parent(), manager->GetSceneObject());
    // Uses the area's own drop time plus a little slack, so the test still holds if the template's
    // time changes.
    Wait(area->m_movingTime + 0.1f);
    EXPECT_FALSE(m->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(area->Ball()->MeshFilter()->SharedMesh(), m->Mesh());
    // Drops the events recorded on the way into the step, leaving only those of the finish to
    // compare.
    recording.Clear();
    area->OnLevelFinish(2.f);
    Wait(1.f);
    EXPECT_EQ(Stages(), (std::vector<std::string>{"game_complete_sublevel 1 6", "game_complete_level 1"}));
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf());
    world.Step();
    EXPECT_EQ(manager->AbstractTestArea(), nullptr) << "the area is removed after the result opens";
}

TEST_F(TestAreaTest, ALevelWithoutAnAreaStillFinishes)
{
    Build();
    ShowModel();
    model->SetCurrentStep(GameStep::Review);
    // Cleared before the step change, unlike in the test above, so the start of the sublevel is
    // part of the expected list.
    recording.Clear();
    model->NextStep();
    EXPECT_EQ(model->Step(), GameStep::Test);
    EXPECT_EQ(manager->AbstractTestArea(), nullptr);
    // The missing area is reported twice, once by the manager that looks it up and once by the
    // controller that asked for it.
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "TestAreaManager: no test area for level id \"level0\""), 1u);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "ModelController: no test area for level \"level0\""), 1u);
    EXPECT_FALSE(result->GetSceneObject()->ActiveSelf()) << "not inside the step change";
    // The finish comes in these later steps, so the code that called NextStep still sees the Test
    // step as current when the call returns.
    world.Step(2);
    EXPECT_EQ(Stages(), (std::vector<std::string>{"game_start_sublevel 1 6", "game_complete_sublevel 1 6",
                                                  "game_complete_level 1"}));
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf()) << "the result follows with no stars from the test";
}

} // namespace
