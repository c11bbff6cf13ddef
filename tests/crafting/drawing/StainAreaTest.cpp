/*
 * Tests the cleaning level, whose progress is the weighted share of its stains' progress and which
 * ends with two stars when that share reaches one. The first tests attach stains with a settable
 * value to a bare area, to check the arithmetic, the sampling timer and the tutorial. The play
 * tests load the level's template, drag a pointer over the stains through the display event queue
 * and read the same progress. The area reads its stains on a timer or when HandleCleaningResult is
 * called, so a test must do one or the other before it looks at the progress.
 */
#include "core/rendering/ShaderLibrary.h"
#include "crafting/drawing/DrawableTestArea.h"
#include "crafting/drawing/InteractableObject.h"
#include "crafting/drawing/Stain.h"
#include "crafting/drawing/TextureDrawer.h"
#include "crafting/input/InputController.h"
#include "crafting/model/ModelView.h"
#include "crafting/testarea/BallView.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using engine::SceneObject;
using engine::Vector3;

// A stain whose progress the test sets.
class FixedStain : public Brenwick::Models::Stain
{
  public:
    // Hands back whatever the test last stored, so progress can jump or even fall without any
    // drawing.
    float Progress() override { return value; }
    float value = 0.f;
};

struct StainAreaFixture : ::testing::Test
{
    engine::testing::World world;
    // Read before the constructor body changes the content root, and restored by the destructor.
    std::string previousRoot = engine::Content::Root();

    StainAreaFixture()
    {
        world.MakeScene();
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        ShaderLibrary::RegisterShaders();
        engine::UiSystem::Install();
        engine::DisplayEvents::Clear();
        engine::Screen::SetSize(540, 960);
    }
    ~StainAreaFixture() override
    {
        engine::DisplayEvents::Clear();
        engine::UiSystem::Reset();
        engine::Graphics::Reset();
        engine::Content::SetRoot(previousRoot);
    }
};

// One row of the weight table. The two vectors run in parallel and need the same length, because
// the test walks the weights and indexes the progress with the same counter. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct WeightCase
{
    const char* name;
    std::vector<float> weights;
    std::vector<float> progress;
    float expected;
    bool finished;
};

class StainWeightsTest : public StainAreaFixture, public ::testing::WithParamInterface<WeightCase>
{
};

TEST_P(StainWeightsTest, AreaProgressIsTheWeightedShareAndFinishesAtOne)
{
    const WeightCase& c = GetParam();
    SceneObject::BeginConstruction();
    auto* root = SceneObject::Create("Area");
    auto* area = root->AddComponent<DrawableTestArea>();
    std::vector<FixedStain*> stains;
    for (size_t i = 0; i < c.weights.size(); ++i)
    {
        auto* stain = root->AddComponent<FixedStain>();
        stain->m_progressWeight = c.weights[i];
        stain->value = c.progress[i];
        area->m_stains.emplace_back(stain);
    }
    SceneObject::EndConstruction();
    // Stays at -1 unless the callback runs, which is how the unfinished rows are checked.
    float done = -1.f;
    area->AddOnDone([&](float stars) { done = stars; });
    world.Step();
    // Takes the reading at once instead of waiting for the timer.
    area->HandleCleaningResult();
    world.Step();
    EXPECT_NEAR(area->CurrentProgress(), c.expected, 1e-6f);
    EXPECT_LE(area->TotalStars(), 2.f);
    EXPECT_EQ(area->IsLevelEnded(), c.finished);
    EXPECT_EQ(done, c.finished ? 2.f : -1.f);
}

// Expected values are the sum of weight times progress over the sum of weights: the first row
// gives (1 * 1 + 3 * 0) / 4 = 0.25. Thirds and tenths may not add up to exactly 1 in floats and
// still have to finish, whereas 0.995 must not, so any tolerance has to stay below 0.005. Weights
// that sum to zero must give 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Weights, StainWeightsTest,
    ::testing::Values(WeightCase{"OneCleanOfFourParts", {1.f, 3.f}, {1.f, 0.f}, 0.25f, false},
                      WeightCase{"BothClean", {1.f, 3.f}, {1.f, 1.f}, 1.f, true},
                      WeightCase{"ThirdsRoundBelowOne", {1.f, 1.f, 1.f}, {1.f, 1.f, 1.f}, 1.f, true},
                      WeightCase{"TenthsRoundAboveOne", {0.1f, 0.2f, 0.7f}, {1.f, 1.f, 1.f}, 1.f, true},
                      WeightCase{"NearlyClean", {1.f, 1.f}, {1.f, 0.99f}, 0.995f, false},
                      WeightCase{"NoWeight", {0.f, 0.f}, {1.f, 1.f}, 0.f, false},
                      WeightCase{"Untouched", {2.f, 1.f, 1.f}, {0.f, 0.f, 0.f}, 0.f, false}),
    [](const ::testing::TestParamInfo<WeightCase>& info) { return std::string(info.param.name); });

// Running times are 0.25, 0.35, 0.55, 0.67 and 1.02 s. The first reading must fall between the
// first two, the next between 0.55 and 0.67, and a third before 1.02, when the area sees 1 and
// ends.
TEST_F(StainAreaFixture, ProgressIsSampledEveryThirdOfASecondFromEnabling)
{
    SceneObject::BeginConstruction();
    auto* root = SceneObject::Create("Area");
    auto* area = root->AddComponent<DrawableTestArea>();
    auto* stain = root->AddComponent<FixedStain>();
    area->m_stains.emplace_back(stain);
    SceneObject::EndConstruction();
    stain->value = 0.5f;
    world.StepSeconds(0.25f);
    EXPECT_EQ(area->CurrentProgress(), 0.f) << "not sampled yet";
    world.StepSeconds(0.1f);
    EXPECT_EQ(area->CurrentProgress(), 0.5f) << "the first sample at 0.3 s";
    stain->value = 0.75f;
    world.StepSeconds(0.2f);
    EXPECT_EQ(area->CurrentProgress(), 0.5f);
    world.StepSeconds(0.12f);
    EXPECT_EQ(area->CurrentProgress(), 0.75f);
    stain->value = 1.f;
    world.StepSeconds(0.35f);
    EXPECT_TRUE(area->IsLevelEnded());
    // If sampling went on after the finish, this value would pull the progress back to 0.
    stain->value = 0.f;
    world.StepSeconds(1.f);
    EXPECT_EQ(area->CurrentProgress(), 1.f) << "sampling stopped at the finish";
}

TEST_F(StainAreaFixture, ReleaseBeforeAnyCleaningBringsTheTutorialBackLater)
{
    SceneObject::BeginConstruction();
    auto* root = SceneObject::Create("Area");
    auto* area = root->AddComponent<DrawableTestArea>();
    auto* stain = root->AddComponent<FixedStain>();
    area->m_stains.emplace_back(stain);
    SceneObject::EndConstruction();
    world.Step();
    area->OnInputUp();
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenId(area))) << "the tutorial is due in 3 s";
    area->OnInputDown();
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId(area))) << "a press hides it";

    stain->value = 0.1f;
    // Needed because the area keeps its last reading: without it the release below would still see
    // a progress of 0 and schedule the tutorial.
    area->HandleCleaningResult();
    area->OnInputUp();
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId(area))) << "some cleaning: no tutorial";
}

// The shipped stain area played with strokes of the crafted ball over each stain.
struct StainAreaPlay : StainAreaFixture
{
    engine::Camera* camera = nullptr;
    DrawableTestArea* area = nullptr;
    engine::RenderTexture* frame = nullptr;
    // Negative means that the level has not reported its result yet.
    float doneStars = -1.f;

    // Leaves its results in the members, since the ASSERT macros need a void function. The camera
    // takes its pose from the area, so the area is loaded first, and the closing second gives the
    // ball time to arrive before a test starts its strokes.
    void Open()
    {
        auto* cameraObject = SceneObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetIsMain(true);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color(0.91f, 0.86f, 0.78f, 1.f));
        SceneObject* root = engine::Templates::Instantiate("Templates/TestAreas/StainArea");
        ASSERT_NE(root, nullptr);
        area = root->GetComponent<DrawableTestArea>();
        ASSERT_NE(area, nullptr);
        cameraObject->GetTransform()->SetPosition(area->camView->GetTransform()->Position());
        cameraObject->GetTransform()->SetRotation(area->camView->GetTransform()->Rotation());
        camera->SetFieldOfView(60.f);
        SceneObject* model = engine::Templates::Instantiate("Templates/Models/Ball01");
        ASSERT_NE(model, nullptr);
        model->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        model->GetComponent<ModelView>()->Setup();
        area->AddOnDone([this](float stars) { doneStars = stars; });
        world.Step();
        area->Setup(model->GetComponent<ModelView>());
        world.StepSeconds(1.f);
        frame = engine::RenderTexture::Create(540, 960, 24);
    }
    // Takes a point in the scene and projects it through the camera, so strokes can be planned on
    // the floor and still arrive as screen positions. Each event gets a frame of its own.
    void Pointer(engine::DisplayEventType type, Vector3 worldPoint)
    {
        const Vector3 p = camera->WorldToScreenPoint(worldPoint);
        engine::DisplayEvent e;
        e.type = type;
        e.position = {p.x, p.y};
        e.pressed = type != engine::DisplayEventType::PointerUp;
        engine::DisplayEvents::Push(e);
        world.Step();
    }
    // Back-and-forth strokes over a stain's square, rows `spacing` apart (in its own units).
    void Scrub(const SceneObject& stain, float spacing, const std::string& halfwayShot = {})
    {
        const engine::Transform* t = stain.GetTransform();
        // Half the width of the stain, taken from its x scale and used for z as well, which relies
        // on the stain being square.
        const float half = t->LocalScale().x * 0.5f;
        const Vector3 centre = t->Position();
        bool first = true;
        int row = 0;
        // Used to pick the row for the halfway picture. A spacing of 0.12 gives 8 + 1 = 9 rows, so
        // the picture is taken before row 4.
        const int rows = static_cast<int>(1.f / spacing) + 1;
        // The spacing is a fraction of the full width, hence the factor of 2 * half. The small
        // margin keeps a last row that lands on the edge from being lost to rounding.
        for (float z = -half; z <= half + 1e-3f; z += spacing * 2.f * half, ++row)
        {
            if (row == rows / 2 && !halfwayShot.empty())
                Shot(halfwayShot);
            for (int i = 0; i <= 12; ++i)
            {
                // Odd rows run backwards, so the finger goes on from the side where it ended: row
                // 0 stops at s = 1 and row 1 starts there. Otherwise a long move back across the
                // stain would join the rows.
                const float s = static_cast<float>(row % 2 ? 12 - i : i) / 12.f;
                const Vector3 point = centre + Vector3(-half + 2.f * half * s, 0.f, z);
                // The pointer goes down once and the rest are moves, which makes the whole scrub
                // one unbroken stroke.
                Pointer(first ? engine::DisplayEventType::PointerDown : engine::DisplayEventType::PointerMove,
                        point);
                first = false;
            }
        }
        Pointer(engine::DisplayEventType::PointerUp, centre);
    }
    void Shot(const std::string& name)
    {
        engine::Graphics::RenderCamera(*camera, frame);
        EXPECT_TRUE(testsupport::WriteScreenshot(*frame, name));
    }
};

TEST_F(StainAreaPlay, StrokesOverEveryStainCleanTheFloorForTwoStars)
{
    Open();
    ASSERT_TRUE(area->InputController()->IsInputActive());
    ASSERT_EQ(area->m_stains.size(), 3u);
    float weights = 0.f;
    for (const auto& stain : area->m_stains)
    {
        weights += stain->ProgressWeight();
        // The target pixel count exists on this type and not on the base, so the cast has to
        // succeed before it can be checked. A count above 200 shows that the stain has a real
        // shape to clean.
        auto* counted = dynamic_cast<Brenwick::Models::CountedStain*>(stain.Get());
        ASSERT_NE(counted, nullptr);
        EXPECT_GT(counted->m_targetPaintedPixels, 200)
            << stain->GetSceneObject()->Name() << " marks its shape";
        EXPECT_EQ(stain->Progress(), 0.f);
    }
    // The expected shares below rest on this total: a stain of weight 2 is worth 2 / 4 = 0.5.
    EXPECT_EQ(weights, 4.f);
    Shot("stain-dirty");

    // The heaviest stain first: half of the floor's dirt by weight.
    Scrub(*area->m_stains[0]->GetSceneObject(), 0.12f, "stain-half-scraped");
    // Longer than the sampling interval, so at least one reading is taken after the stroke has
    // ended.
    world.StepSeconds(0.4f);
    EXPECT_NEAR(area->m_stains[0]->Progress(), 1.f, 1e-6f);
    // Half the floor's dirt by weight, and a little of a neighbour the strokes brushed.
    EXPECT_GE(area->CurrentProgress(), 0.5f);
    EXPECT_LT(area->CurrentProgress(), 0.65f);
    // One clean stain must not end the level.
    EXPECT_EQ(doneStars, -1.f);
    Shot("stain-first-clean");

    Scrub(*area->m_stains[1]->GetSceneObject(), 0.12f);
    Scrub(*area->m_stains[2]->GetSceneObject(), 0.12f);
    world.StepSeconds(0.4f);
    Shot("stain-fully-scraped");
    EXPECT_EQ(area->CurrentProgress(), 1.f);
    EXPECT_TRUE(area->IsLevelEnded());
    // Gives the finish a few frames to reach the done callback.
    world.Step(3);
    EXPECT_EQ(doneStars, 2.f);
    EXPECT_FALSE(area->InputController()->IsInputActive());
}

TEST_F(StainAreaPlay, ScraperSlidesOnTheFloorUnderTheFingerAndStampsOnlyStains)
{
    Open();
    auto* scraper =
        area->GetSceneObject()->GetComponentInChildren<Brenwick::Models::InteractableObjects::DefaultBrush>();
    ASSERT_NE(scraper, nullptr);
    // A stroke on clean floor between the stains moves the ball and scrapes nothing.
    const Vector3 floorPoint(1.1f, 0.f, 0.9f);
    Pointer(engine::DisplayEventType::PointerDown, floorPoint);
    // The brush should follow to x = 1.1 + 0.05 = 1.15, with its height set by its own move offset
    // above a floor at 0.
    Pointer(engine::DisplayEventType::PointerMove, floorPoint + Vector3(0.05f, 0.f, 0.f));
    const Vector3 at = scraper->GetTransform()->Position();
    EXPECT_NEAR(at.x, 1.15f, 0.02f);
    EXPECT_NEAR(at.z, 0.9f, 0.02f);
    EXPECT_NEAR(at.y, scraper->m_MoveOffset.y, 0.02f) << "resting on the floor";
    Pointer(engine::DisplayEventType::PointerUp, floorPoint);
    // Without this wait the progress could be 0 just because no reading had been taken yet.
    world.StepSeconds(0.4f);
    EXPECT_EQ(area->CurrentProgress(), 0.f);
}

} // namespace
