/*
 * Drives the crafting steps through a whole built scene, from growing the ball to the test area
 * and the result. The tests act as a player would, with the mouse, the Return key and Next, or
 * jump straight to a step, then advance frames and compare the controller's step with the recorded
 * calls and stage events. The base fixture starts a level and offers helpers for growing, waiting
 * and clicking Next; later fixtures add failure rows and real tool views. Frames must be stepped
 * after input for the controller to see it, and confetti needs time before the next step begins.
 */
#include "crafting/RoadTestSupport.h"

#include "crafting/tools/SprayView.h"
#include "crafting/tools/ToolView.h"
#include "crafting/views/OutlineView.h"
#include "crafting/views/PaperPeelView.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using engine::Vector3;

class ModelControllerTest : public roadtest::RoadTest
{
  protected:
    /// The scene, its first frame and the level started from the menu, on level index `level`.
    void Start(int level = 0)
    {
        // The index is written before the scene is built and the level started, so both see the
        // chosen level.
        GameData::LeveIndex()->SetValue(level);
        Build();
        world.Step();
        game->PreviewGame();
        game->StartGame();
    }

    // Asks the controller afresh on each call instead of keeping a pointer, because some tests
    // start several levels one after another.
    ModelView* Ball() const { return model->CurrentModel(); }

    /// Holds the mouse on the game until growing ends (at most `seconds`), then lets go.
    void Grow(float seconds = 8.f)
    {
        Down();
        // The frame limit keeps a ball that does not finish from hanging the test: 8 seconds allow
        // at most 480 frames. The loop also ends while the change to the next step is still under
        // way, so callers follow up with Settle before they check the step.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f) &&
                            model->Step() == GameStep::IncreaseSize && !model->IsStepChanging();
             ++frame)
            world.Step();
        Up();
        // One more frame lets the controller see the release.
        world.Step();
    }

    /// Waits for the confetti and the transition after it.
    void Settle() { Wait(2.f); }

    /// Clicks the offered Next button once it is offered (at most 2 s), then lets the confetti play.
    void ClickNextWhenOffered()
    {
        // Either button will do, because the steps differ in where they offer Next: Polish uses
        // the centre, Hammer, Paint and Pod the right.
        for (int frame = 0; frame < 60 && !center->ActiveSelf() && !right->ActiveSelf(); ++frame)
            world.Step();
        // A failed ASSERT leaves only this helper, not the calling test. The callers check the
        // step right afterwards with an ASSERT of their own, which ends the test.
        ASSERT_TRUE(center->ActiveSelf() || right->ActiveSelf())
            << "no Next in " << static_cast<int>(model->Step());
        gameScreen->ClickNext();
        Settle();
    }

    static size_t Count(const std::vector<std::string>& lines, const std::string& text)
    {
        // Counts whole lines that are equal to the text; a line that only begins with it does not
        // count.
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
    }
};

TEST_F(ModelControllerTest, AWholeLevelThroughNextReachesTestWithItsSubLevelsInOrder)
{
    Start();
    Grow();
    Settle();
    ASSERT_EQ(model->Step(), GameStep::Hammer);
    // Completes the hammering at once, without simulated hits, so that the step can offer Next.
    Ball()->ClearHammer();
    ClickNextWhenOffered();
    ASSERT_EQ(model->Step(), GameStep::Polish);
    Ball()->ClearPolish();
    ClickNextWhenOffered();
    ASSERT_EQ(model->Step(), GameStep::Paint);
    ClickNextWhenOffered();
    ASSERT_EQ(model->Step(), GameStep::Pod);
    ClickNextWhenOffered();
    EXPECT_EQ(model->Step(), GameStep::Test) << "the default pattern skips Review";

    // Level and sublevel numbers start at 1 here although the indexes start at 0. Growing is
    // sublevel 1 and Test is 6; Review has no number of its own, so skipping it leaves no gap.
    EXPECT_EQ(Stages(), (std::vector<std::string>{"game_start_level 1", "game_start_sublevel 1 1",
                                                  "game_complete_sublevel 1 1", "game_start_sublevel 1 2",
                                                  "game_complete_sublevel 1 2", "game_start_sublevel 1 3",
                                                  "game_complete_sublevel 1 3", "game_start_sublevel 1 4",
                                                  "game_complete_sublevel 1 4", "game_start_sublevel 1 5",
                                                  "game_complete_sublevel 1 5", "game_start_sublevel 1 6",
                                                  // this scene has no test area: the level ends at once
                                                  "game_complete_sublevel 1 6", "game_complete_level 1"}));
    // Growing ends by itself; Hammer, Polish, Paint and Pod are confirmed with Next. Every step change
    // plays the confetti first, and every NextStep call (the Review skip's too) tries an interstitial.
    const std::vector<std::string> road = Road();
    std::vector<std::string> kinds;
    for (const std::string& line : road)
        if (line == "confetti" || line == "ads.ShowInterstitial(inside_level)" ||
            line.rfind("PopupGame.ShowNextStep", 0) == 0)
            kinds.push_back(line);
    // Five step changes give five groups. The last one has no offer but two interstitials, the
    // first from leaving Pod and the second from skipping Review.
    const std::vector<std::string> expected = {
        "confetti", "ads.ShowInterstitial(inside_level)", "PopupGame.ShowNextStep(right)",
        "confetti", "ads.ShowInterstitial(inside_level)", "PopupGame.ShowNextStep(center)",
        "confetti", "ads.ShowInterstitial(inside_level)", "PopupGame.ShowNextStep(right)",
        "confetti", "ads.ShowInterstitial(inside_level)", "PopupGame.ShowNextStep(right)",
        "confetti", "ads.ShowInterstitial(inside_level)", "ads.ShowInterstitial(inside_level)",
    };
    // Paint is offered on every frame until its step changes: fold repeated offers.
    std::vector<std::string> folded;
    // Drops a line only if it repeats the one before it and is an offer. The two interstitials in
    // a row at the end are therefore both kept.
    for (const std::string& k : kinds)
        if (folded.empty() || folded.back() != k || k.rfind("PopupGame", 0) != 0)
            folded.push_back(k);
    EXPECT_EQ(folded, expected);
    // Zero-based, so 5 is the sublevel that the stage events call 6.
    EXPECT_EQ(GameData::SubLevelIndex, 5);
    EXPECT_FALSE(gameScreen->GetSceneObject()->ActiveSelf()) << "the test area takes the screen";
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf()) << "without a test area the result follows";
    // One call while growing plus one for each of the four Next clicks makes five.
    EXPECT_EQ(Count(Road(), "nav.HideBonusView"), 5u) << "once on the first growing frame, then per Next";
}

TEST_F(ModelControllerTest, APatternEndsThePodStepByPeelingWithoutConfetti)
{
    Start();
    // Three presses lead from growing through Hammer and Polish to Paint.
    for (int i = 0; i < 3; ++i)
    {
        Key(engine::DisplayKey::Return);
        world.Step();
    }
    ASSERT_EQ(model->Step(), GameStep::Paint);
    // Chosen before Paint is left, since the Pod step depends on it: the default pattern can be
    // passed with Next, this one has to be peeled.
    patterns->SetCurrentData(&stripes);
    ClickNextWhenOffered();
    ASSERT_EQ(model->Step(), GameStep::Pod);
    Wait(1.f);
    EXPECT_FALSE(center->ActiveSelf() || right->ActiveSelf())
        << "a chosen pattern is not passed before peeling";
    // Taken as a baseline, so that confetti from the earlier steps does not count against the
    // peel.
    const size_t confettiBefore = Count(Road(), "confetti");
    // Dragging left does not peel; dragging right does, until the reveal completes.
    Down({400.f, 480.f});
    world.Step();
    for (int i = 0; i < 20; ++i)
    {
        // Goes left 10 pixels a frame, from 400 down to 210.
        Move({400.f - 10.f * static_cast<float>(i), 480.f});
        world.Step();
    }
    EXPECT_FLOAT_EQ(model->PercentPod(), 0.f);
    float x = 200.f;
    // Moves right 2 pixels a frame and stops as soon as the step changes. The limit of 200 frames
    // ends the drag at x = 600 if the reveal does not complete.
    for (int i = 0; i < 200 && model->Step() == GameStep::Pod; ++i)
    {
        x += 2.f;
        Move({x, 480.f});
        world.Step();
    }
    Up({x, 480.f});
    world.Step();
    EXPECT_EQ(model->Step(), GameStep::Review);
    EXPECT_EQ(Count(Road(), "confetti"), confettiBefore) << "the peel ends without confetti";
    // Review starts no sublevel, so the completed Pod stays the last event until Test begins.
    EXPECT_EQ(Stages().back(), "game_complete_sublevel 1 5");
    Wait(0.8f);
    EXPECT_TRUE(center->ActiveSelf()) << "Review offers Next in the centre";
}

struct FailCase
{
    // One mix of results on leaving Polish. The two floats are shares of vertices worked, from 0
    // to 1, and fails tells whether the level must end there.
    const char* name;
    bool bestSize;
    float hammer;
    float polish;
    bool fails;
};

class FailTest : public ModelControllerTest, public ::testing::WithParamInterface<FailCase>
{
};

/// Marks the first share of vertices done in one channel.
void MarkShare(std::vector<engine::Color>& colors, float share, bool red)
{
    // Rounded up, so the marked part does not fall below the share asked for: 0.25 of 10 vertices
    // marks 3.
    const size_t done = static_cast<size_t>(std::ceil(share * static_cast<float>(colors.size())));
    // Writes one channel and leaves the other alone. Hammering is kept in red and polishing in
    // green, so two calls can set both shares on the same colours.
    for (size_t i = 0; i < colors.size(); ++i)
        (red ? colors[i].r : colors[i].g) = i < done ? 1.f : 0.f;
}

TEST_P(FailTest, OnlyAllThreeShortfallsTogetherFailTheLevel)
{
    const FailCase& c = GetParam();
    Start(1);
    Key(engine::DisplayKey::Return);
    world.Step();
    Key(engine::DisplayKey::Return);
    world.Step();
    ASSERT_EQ(model->Step(), GameStep::Polish);
    // The Return presses completed the hammering in full, so size and both shares are set by hand
    // after them.
    Ball()->SetScale(c.bestSize ? Ball()->PerfectOkScale() : Ball()->MinScale());
    MarkShare(Ball()->colors, c.hammer, true);
    MarkShare(Ball()->colors, c.polish, false);
    recording.Clear();
    // Called directly because the Return key would first complete the polishing and so wipe out
    // the shortfall under test.
    model->NextStep();
    EXPECT_EQ(model->Step(), c.fails ? GameStep::Review : GameStep::Paint);
    EXPECT_EQ(gameOver->GetSceneObject()->ActiveSelf(), c.fails);
    EXPECT_EQ(Count(Road(), "ads.ShowInterstitial(outside_level)"), c.fails ? 1u : 0u);
    EXPECT_EQ(game->Polling(), !c.fails);
}

// A share of 0.9 is too little and 0.98 is enough. Each of the last three rows repairs just one
// shortfall, and that alone saves the level.
INSTANTIATE_TEST_SUITE_P(Rows, FailTest,
                         ::testing::Values(FailCase{"allShort", false, 0.9f, 0.9f, true},
                                           FailCase{"bestSize", true, 0.9f, 0.9f, false},
                                           FailCase{"hammered", false, 0.98f, 0.9f, false},
                                           FailCase{"polished", false, 0.9f, 0.98f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelControllerTest, GrowingStopsAtThePerfectSizeOnTheFirstLevelOnly)
{
    struct Row
    {
        const char* name;
        int level;
        float releaseAfter; // seconds of holding
        bool ends;
    } rows[] = {{"firstLevelReleaseEarlyWaits", 0, 1.f, false},
                {"laterLevelReleaseBelowMinWaits", 1, 1.f, false},
                {"laterLevelReleaseAboveMinEnds", 1, 2.4f, true}};
    for (const Row& row : rows)
    {
        Start(row.level);
        Down();
        Wait(row.releaseAfter);
        Up();
        world.Step(3);
        // Growing may have ended while its confetti still plays, when the step has not moved yet,
        // so a pending change counts as an end too.
        EXPECT_EQ(model->Step() != GameStep::IncreaseSize || model->IsStepChanging(), row.ends) << row.name;
        EXPECT_TRUE(model->StartedPlay()) << row.name;
        // Takes the scene down, so that the next row's Start builds a new one.
        Clear();
    }
}

TEST_F(ModelControllerTest, HoldingOnGrowsToTheLevelsLimit)
{
    struct Row
    {
        int level;
        bool perfect; // else MaxScale
    } rows[] = {{0, true}, {3, false}};
    for (const Row& row : rows)
    {
        Start(row.level);
        Down();
        // The button stays down until growing ends by itself, which shows that the limit stops the
        // ball and not the release.
        for (int i = 0; i < 400 && !model->IsStepChanging(); ++i)
            world.Step();
        Up();
        const float limit = row.perfect ? Ball()->PerfectOkScale() : Ball()->MaxScale();
        EXPECT_NEAR(Ball()->Scale(), limit, 1e-4f) << row.level;
        EXPECT_FALSE(model->CanControl()) << "input waits for the confetti";
        Settle();
        EXPECT_TRUE(model->CanControl());
        EXPECT_EQ(model->Step(), GameStep::Hammer);
        Clear();
    }
}

TEST_F(ModelControllerTest, AHoldOnAButtonDoesNotGrowSoTheButtonKeepsItsClick)
{
    // Level 2: the in-level screen shows its trophies button, in the middle here, until growing starts.
    Start(1);
    // On a 540 by 960 screen the middle is (270, 480). The 100 pixel button there covers x from
    // 220 to 320 and y from 430 to 530, so the later press at (100, 800) is well outside it.
    engine::Screen::SetSize(540, 960);
    auto* canvas = Make("Canvas")->AddComponent<engine::Canvas>();
    engine::SceneObject* trophies = Make("TrophiesButton", canvas->GetSceneObject());
    engine::RectTransform::Ensure(*trophies)->SetSizeDelta({100.f, 100.f});
    trophies->AddComponent<engine::UiImage>();
    int clicks = 0;
    trophies->AddComponent<engine::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    // Puts the test's button in the place of the screen's own, so the controller's rules for
    // showing and hiding apply to it.
    gameScreen->m_trophiesButton = trophies;
    world.Step();
    const float scale = Ball()->Scale();
    Down({270.f, 480.f});
    world.Step(6);
    // Compared exactly, since the scale must not have been touched at all.
    EXPECT_EQ(Ball()->Scale(), scale) << "a press on the button grows nothing";
    EXPECT_FALSE(model->StartedPlay());
    Up({270.f, 480.f});
    world.Step();
    EXPECT_EQ(clicks, 1) << "the button stayed under the finger and took the click";
    EXPECT_TRUE(trophies->ActiveSelf());
    // A hold anywhere else still grows.
    Down({100.f, 800.f});
    world.Step(6);
    Up({100.f, 800.f});
    world.Step();
    EXPECT_GT(Ball()->Scale(), scale);
    EXPECT_TRUE(model->StartedPlay());
    EXPECT_FALSE(trophies->ActiveSelf()) << "the button goes once the level started";
}

TEST_F(ModelControllerTest, TheTiltFollowsAHighControlPointAndReturns)
{
    Start();
    model->SetCurrentStep(GameStep::Hammer);
    model->SetKeepRotate(true);
    // Without turning, the tilt is the motion left to measure.
    model->rotateSpeed = 0.f;
    model->LerpToHorizontal(0.f); // as the Hammer step lays the carrier down
    // A ball of radius 0.5: a control point kept at its top or bottom edge lies 0.45 off its centre.
    Ball()->SetScale(1.f);
    Ball()->MeshCollider()->SetEnabled(true);
    // Euler angles may come back as 331 instead of -29; measuring the difference from zero gives
    // the signed angle.
    auto tilt = [this] { return engine::math::DeltaAngle(0.f, model->nghieng->LocalEulerAngles().x); };
    struct Row
    {
        float y;
        float settles;
    } rows[] = {{5.f, -29.f}, {-5.f, 29.f}};
    for (const Row& row : rows)
    {
        Down();
        world.Step();
        for (int i = 0; i < 60; ++i)
        {
            // Written again on each frame because the controller pulls the point back onto the
            // ball. The 5 lies far beyond the radius of 0.5, so the point ends at the edge each
            // time.
            model->currentControlPos = Vector3(0.f, row.y, 0.f);
            model->pressControlPos = model->currentControlPos;
            world.Step();
        }
        EXPECT_NEAR(tilt(), row.settles, 0.01f) << row.y << " at " << model->currentControlPos.y;
        Up();
        world.Step(10);
        // At one degree a frame, ten frames bring 29 down to about 19. The tolerance of 1.01
        // around 18 accepts 17 to 19, which leaves room for a frame more or less.
        EXPECT_NEAR(std::fabs(tilt()), 28.f - 10.f, 1.01f) << "one degree per frame back";
        // Thirty frames are more than the remaining degrees need, so this also shows that the tilt
        // stops at zero and does not swing past it.
        world.Step(30);
        EXPECT_NEAR(tilt(), 0.f, 0.01f);
    }
}

TEST_F(ModelControllerTest, TheControlPointIsClampedOntoTheModel)
{
    Start();
    Ball()->SetScale(1.f);
    // The collider is off while the ball grows, so it is switched on before points are tested
    // against the model.
    Ball()->MeshCollider()->SetEnabled(true);
    const Vector3 centre = Ball()->GetTransform()->Position();
    const Vector3 inside = centre + Vector3(0.05f, 0.05f, 0.f);
    EXPECT_EQ(model->ClampPoint(inside), inside) << "a point on the model stays";
    const Vector3 far = centre + Vector3(8.f, 0.f, 0.f);
    const Vector3 clamped = model->ClampPoint(far);
    EXPECT_TRUE(model->RayPoint(clamped));
    // The first point still hits the model and one 0.1 further out misses it, so the clamped point
    // lies inside the edge but close to it.
    EXPECT_FALSE(model->RayPoint(clamped + Vector3(0.1f, 0.f, 0.f))) << "within 0.1 of the edge";
    EXPECT_NEAR(clamped.y, centre.y, 1e-4f) << "on the way from the centre toward the point";
}

TEST_F(ModelControllerTest, TheProgressFactorClearsAStageAtAboutNinetyFivePercent)
{
    Start();
    model->SetCurrentStep(GameStep::Hammer);
    // The numbers fit a factor of 1.05: 0.96 becomes 1.008 and shows as 100%, and 0.8 becomes
    // 0.84. A stage is therefore full from about 1 / 1.05, or 95 percent.
    MarkShare(Ball()->colors, 0.96f, true);
    // Runs parallel to z, 100 units off in x and y, so it passes the ball. The handlers then
    // recount the progress without adding new work.
    const engine::Ray miss(Vector3(100.f, 100.f, -10.f), Vector3(0.f, 0.f, 1.f));
    model->HammerView_OnHammerHit(miss);
    EXPECT_EQ(BarText(), "100%");
    EXPECT_FLOAT_EQ(Ball()->PercentHammer(), 1.f) << "every vertex complete";

    model->SetCurrentStep(GameStep::Polish);
    MarkShare(Ball()->colors, 0.8f, false);
    model->SandPaper_OnHit(miss);
    EXPECT_EQ(BarText(), "84%");
    EXPECT_LT(Ball()->PercentReflect(), 1.f);
}

TEST_F(ModelControllerTest, PointerInGameWithTheMouse)
{
    Build();
    engine::Screen::SetSize(540, 960);
    auto* canvas = Make("Canvas")->AddComponent<engine::Canvas>();
    engine::SceneObject* button = Make("Button", canvas->GetSceneObject());
    engine::RectTransform* rect = engine::RectTransform::Ensure(*button);
    rect->SetSizeDelta({100.f, 100.f});
    rect->SetAnchoredPosition({0.f, 0.f});
    button->AddComponent<engine::UiImage>();
    world.Step();
    EXPECT_FALSE(ModelController::PointerInGame()) << "no touch without a press";
    // This point lies outside the button in the middle of the screen, which covers x from 220 to
    // 320.
    Down({50.f, 50.f});
    world.Step();
    EXPECT_TRUE(ModelController::PointerInGame()) << "the held mouse is the first touch";
    Up({50.f, 50.f});
    // Lets the first press end completely before the second one begins over the button.
    world.Step(2);
    Down({270.f, 480.f});
    world.Step();
    EXPECT_FALSE(ModelController::PointerInGame()) << "over an interface element";
    Up({270.f, 480.f});
    world.Step();
}

TEST_F(ModelControllerTest, TheTestAreasEndLeadsThroughProgressToTheResult)
{
    Start();
    // Set before the test ends, so that the progress screen keeps the callback instead of running
    // it and the state in between can be checked.
    progress->hold = true;
    model->SetCurrentStep(GameStep::Test);
    recording.Clear();
    model->OnTestDone(2.f);
    EXPECT_EQ(Stages(), std::vector<std::string>{"game_complete_sublevel 1 6"});
    ASSERT_TRUE(progress->held) << "the progress screen holds the result";
    EXPECT_FALSE(result->GetSceneObject()->ActiveSelf());
    // Runs the kept callback by hand, as if the progress screen had finished. Only then does the
    // result appear.
    progress->held();
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf());
    const std::vector<std::string> road = Road();
    EXPECT_EQ(Count(road, "ads.ShowInterstitial(outside_level)"), 1u);
    EXPECT_EQ(GameData::LeveIndex()->Value(), 1);
}

TEST_F(ModelControllerTest, TheReturnKeyFinishesAnyStepAndAtTestOnlyTries)
{
    Start();
    Key(engine::DisplayKey::Return);
    world.Step();
    EXPECT_EQ(model->Step(), GameStep::Hammer);
    Key(engine::DisplayKey::Return);
    world.Step();
    EXPECT_EQ(model->Step(), GameStep::Polish);
    EXPECT_FLOAT_EQ(model->PercentHammer(), 1.f) << "the work is cleared first";
    // Jumps straight to Test, where Return has no next step to go to: it still tries an
    // interstitial but completes no sublevel.
    model->SetCurrentStep(GameStep::Test);
    recording.Clear();
    const size_t tries = Count(Road(), "ads.ShowInterstitial(inside_level)");
    Key(engine::DisplayKey::Return);
    world.Step();
    EXPECT_EQ(model->Step(), GameStep::Test);
    EXPECT_EQ(Count(Road(), "ads.ShowInterstitial(inside_level)"), tries + 1);
    EXPECT_TRUE(Stages().empty());
}

} // namespace

namespace
{
/// A size no result mark contains: the notice is skipped (with a warning) and the step still moves on
/// with its confetti.
TEST_F(ModelControllerTest, ASizeOutsideEveryMarkStillEndsGrowing)
{
    GlobalConfig* config = GlobalConfig::Instance();
    // A copy, not a reference, because the next line overwrites the list. The configuration is
    // shared, so the marks are put back before the checks.
    const std::vector<ResultMark> marks = config->resultMarks;
    config->resultMarks = {marks.front()}; // the worst band only: a perfect size is in none
    Start();
    Grow();
    Settle();
    config->resultMarks = marks;
    EXPECT_EQ(model->Step(), GameStep::Hammer);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "no result mark contains the size score"));
    EXPECT_EQ(Count(Road(), "confetti"), 1u);
}
} // namespace

namespace
{
/// The step machine with the tools and views of the crafting corner: each row of the transition table
/// shows, binds, hides and unbinds what it names.
class TransitionRowsTest : public ModelControllerTest
{
  protected:
    // Gives the step machine tools and views to act on and registers them in the globals. The
    // tools and the peel view start hidden, so finding one shown later means that a step switched
    // it on.
    void BuildTools(screenstest::Construction&) override
    {
        hammer = Add<ToolView>("Hammer");
        sandPaper = Add<ToolView>("SandPaper");
        spray = Add<SprayView>("Spray");
        peel = Add<PaperPeelView>("Peel");
        outline = Add<OutlineView>("Outline");
        for (engine::Component* c : std::vector<engine::Component*>{hammer, sandPaper, spray, peel})
            c->GetSceneObject()->SetActive(false);
        globals->hammerView = hammer;
        globals->sandPaper = sandPaper;
        globals->sprayView = spray;
        globals->paperPeelView = peel;
        globals->outlineView = outline;
    }

    static bool Shown(const engine::Component* c) { return c->GetSceneObject()->ActiveSelf(); }
    // One press advances one step within a single frame, without the confetti wait that Next
    // needs.
    void Return()
    {
        Key(engine::DisplayKey::Return);
        world.Step();
    }

    // Null until BuildTools has run.
    ToolView* hammer = nullptr;
    ToolView* sandPaper = nullptr;
    SprayView* spray = nullptr;
    PaperPeelView* peel = nullptr;
    OutlineView* outline = nullptr;
};

TEST_F(TransitionRowsTest, EachRowSwapsTheToolsAndViewsItNames)
{
    Start();
    EXPECT_TRUE(Shown(outline)) << "the outline of the perfect size shows while growing";
    EXPECT_FALSE(model->KeepRotate());
    EXPECT_FALSE(Ball()->MeshCollider()->Enabled());
    EXPECT_FALSE(Shown(hammer)) << "the level starts with the hammer hidden";

    Return(); // IncreaseSize -> Hammer
    EXPECT_TRUE(model->KeepRotate());
    EXPECT_TRUE(Ball()->MeshCollider()->Enabled());
    EXPECT_FALSE(Shown(outline));
    EXPECT_TRUE(Shown(hammer));
    // The count shows that the step's handler was bound exactly once. A second binding would
    // handle each hit twice, and one left behind would let a tool act after its step has ended, so
    // it must be back to zero after the change.
    EXPECT_EQ(hammer->OnHit.Count(), 1u);
    EXPECT_FALSE(hammer->CanWork()) << "no hit before the step's first press";
    EXPECT_TRUE(stepBar->GetSceneObject()->ActiveSelf());

    Return(); // Hammer -> Polish
    EXPECT_FALSE(Shown(hammer));
    EXPECT_EQ(hammer->OnHit.Count(), 0u);
    EXPECT_TRUE(Shown(sandPaper));
    EXPECT_EQ(sandPaper->OnHit.Count(), 1u);

    Return(); // Polish -> Paint (hammered in full by the Return key: no failure)
    EXPECT_EQ(model->Step(), GameStep::Paint);
    EXPECT_FALSE(Shown(sandPaper));
    EXPECT_EQ(sandPaper->OnHit.Count(), 0u);
    EXPECT_TRUE(Shown(spray));
    EXPECT_FALSE(stepBar->GetSceneObject()->ActiveSelf());

    Wait(0.5f);
    Return(); // Paint -> Pod
    EXPECT_EQ(model->Step(), GameStep::Pod);
    EXPECT_FALSE(Shown(spray));
    EXPECT_TRUE(Shown(peel));
    // Peeling needs the ball at rest: the turning stops, and the tilt and the ball's own rotation
    // go back to their starting values, so nothing from the earlier steps carries over.
    EXPECT_FALSE(model->KeepRotate());
    EXPECT_EQ(model->nghieng->LocalRotation(), engine::Quaternion::Identity());
    EXPECT_EQ(Ball()->GetTransform()->LocalRotation(), model->defaultLocalRotation);

    Return(); // Pod -> Review, and with the default pattern on to Test
    EXPECT_EQ(model->Step(), GameStep::Test);
    EXPECT_FALSE(Shown(peel));
    EXPECT_FALSE(gameScreen->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(result->GetSceneObject()->ActiveSelf()) << "without a test area the result follows";
}
} // namespace
