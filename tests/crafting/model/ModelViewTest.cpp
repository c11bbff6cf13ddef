/*
 * Runs the model's tools on a hand-built mesh of eight vertices, small enough for each result to
 * be worked out on paper. A ray that hits the collider starts a walk over the vertices; hammering
 * writes red and polishing green in the colours, while paint goes to a second array that is
 * mirrored in UV channel 1. Scores are read from the vertex channels, except for the pattern
 * reveal, which is scored by its angle. Setup has to run before any tool, and the fixture then
 * points the model at its own config. The later tests add a frame driver and a controller to
 * follow the reveal and the order of steps.
 */
#include "crafting/model/ModelView.h"

#include "core/config/GlobalConfig.h"
#include "core/locator/Globals.h"
#include "crafting/model/ModelController.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using engine::Color;
using engine::Ray;
using engine::Vector3;
using engine::Vector4;

/// Runs the pattern reveal once per frame, as the step machine does during the Pod step.
class PodDriver : public engine::Component
{
  public:
    // Must be set before the next world step, because the update uses it without a null check.
    ModelView* view = nullptr;
    // Kept so that a test can work out the expected angle from the very delta the reveal used.
    float lastDelta = 0.f;

  protected:
    void OnUpdate() override
    {
        lastDelta = engine::Time::DeltaTime();
        view->MakePod();
    }
};

/// A flat model facing the camera: vertices 0..4 on the x axis at 0, 0.25, 0.5, 0.75 and 1 from the
/// point the test ray hits (the origin), then three corners of the triangle that catches the ray (at 1,
/// 1.41 and 1.41). Tool areas are 1, so the falloff of vertex i is 1 - i / 4 for the first five.
class ModelViewTest : public ::testing::Test
{
  protected:
    ModelViewTest()
    {
        world.MakeScene();
        config.areaHammer = 1.f;
        config.areaSandPaper = 1.f;
        config.areaPaint = 1.f;
        shared = engine::Mesh::Create();
        // Vertices 0 to 4 belong to no triangle. The brush still reaches them because it walks
        // vertices, not faces; the last three exist to give the ray a surface. All eight count in
        // the denominator of the percentages.
        shared->SetVertices({{0, 0, 0},
                             {0.25f, 0, 0},
                             {0.5f, 0, 0},
                             {0.75f, 0, 0},
                             {1, 0, 0},
                             {0, 1, 0},
                             {-1, -1, 0},
                             {1, -1, 0}});
        // Both windings, so the ray finds the triangle from either side.
        shared->SetTriangles({6, 7, 5, 6, 5, 7});
        auto* object = engine::SceneObject::Create("Model");
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(shared);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        auto* collider = object->AddComponent<engine::MeshCollider>();
        collider->SetSharedMesh(shared);
        view = object->AddComponent<ModelView>();
        view->meshRenderer = renderer;
        view->meshCollider = collider;
        view->Setup();
        // Assigned after Setup, as the god mode test does again after its own Setup calls, so that
        // the radii come from the fixture's config.
        view->m_globalConfig = &config;
        collider->SetEnabled(true); // the Hammer step's doing
    }

    static Ray AtOrigin() { return Ray({0.f, 0.f, -5.f}, {0.f, 0.f, 1.f}); }
    // Crosses the model's plane at (5, 5), well outside the triangle, whose corners stay within 1
    // on both axes.
    static Ray Miss() { return Ray({5.f, 5.f, -5.f}, {0.f, 0.f, 1.f}); }
    // Reads the view's own array, not the mesh, and stops after the five vertices on the x axis.
    std::vector<float> Red() const
    {
        std::vector<float> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(view->colors[static_cast<size_t>(i)].r);
        return out;
    }
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected,
                           const std::string& what)
    {
        // A failed size check leaves this helper before the loop can index past the shorter
        // vector; the calling test carries on.
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " vertex " << i;
    }

    engine::testing::World world;
    // Each test gets a new fixture and so a new config, which keeps changed areas and god mode
    // from reaching the next test.
    GlobalConfig config;
    engine::Mesh* shared = nullptr;
    ModelView* view = nullptr;
};

TEST_F(ModelViewTest, SetupMakesAFreshCopyWithEmptyChannels)
{
    EXPECT_NE(view->Mesh(), shared);
    EXPECT_EQ(view->GetSceneObject()->GetComponent<engine::MeshFilter>()->SharedMesh(), view->Mesh());
    EXPECT_EQ(view->MeshCollider()->SharedMesh(), view->Mesh());
    EXPECT_TRUE(shared->Colors().empty()) << "the template's mesh is never touched";
    EXPECT_EQ(view->VertexCount(), 8);
    for (const Color& c : view->Mesh()->Colors())
        EXPECT_EQ(c, Color(0, 0, 0, 0));
    // The first three components hold the colour and the fourth the coverage, so an unpainted
    // vertex is white with coverage 0.
    for (const Vector4& v : view->Mesh()->UvChannel(1))
        EXPECT_EQ(v, Vector4(1, 1, 1, 0));
    const auto& block = view->MaterialPropertyBlock();
    // The fallback of -1 tells a property that was never set from one that was set to 0.
    EXPECT_EQ(block.GetFloat("_ParternPercent", -1.f), 0.f);
    EXPECT_EQ(block.GetColor("_PaintColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(view->PaternAngle(), -185.f);
    EXPECT_EQ(view->MeshRenderer()->PropertyBlock().GetFloat("_AngleParterShow"), -185.f);

    struct Score
    {
        const char* name;
        float value;
    };
    for (const Score& s : {Score{"hammer", view->PercentHammer()}, Score{"polish", view->PercentReflect()},
                           Score{"paint", view->PercentPaint()}, Score{"pod", view->PercentPod()}})
        EXPECT_EQ(s.value, 0.f) << s.name;
    EXPECT_FALSE(view->PassedHammer());
    EXPECT_FALSE(view->PassedRefect());
    // Paint passes with nothing painted, unlike hammering and polishing, which need their score.
    EXPECT_TRUE(view->PassedPaint());

    // A second Setup starts over on a new copy; the first is freed at once.
    const uint64_t first = view->Mesh()->InstanceId();
    // One hit brings vertex 0 to full red, a score of 1/8, so the 0 expected below shows that the
    // channels really start over.
    view->MakeSmooth(AtOrigin());
    // Puts the template mesh back in the filter, where the first Setup had left its copy.
    view->GetSceneObject()->GetComponent<engine::MeshFilter>()->SetSharedMesh(shared);
    view->Setup();
    // The check goes by the id taken earlier, since a pointer to the freed mesh could no longer be
    // used.
    EXPECT_FALSE(engine::Object::IsAlive(first));
    EXPECT_EQ(view->PercentHammer(), 0.f);
}

TEST_F(ModelViewTest, SizeBandAndRadii)
{
    view->minOkScale = 0.6f;
    view->maxOkScale = 1.f;
    // The perfect scale is the middle of the band, (0.6 + 1) / 2 = 0.8, while the smallest and
    // largest scales lie outside the band on either side.
    EXPECT_FLOAT_EQ(view->PerfectOkScale(), 0.8f);
    EXPECT_FLOAT_EQ(view->MinScale(), 0.39f);
    EXPECT_FLOAT_EQ(view->MaxScale(), 1.25f);
    view->SetScale(0.5f);
    EXPECT_EQ(view->GetTransform()->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(view->Scale(), 0.5f);

    config.areaHammer = 0.25f;
    config.areaSandPaper = 0.3f;
    config.areaPaint = 0.35f;
    struct Row
    {
        bool god;
        float hammer, sand, paint;
    };
    // God mode triples each radius, for example 0.35 to 1.05. The new values take effect without
    // another Setup, so the radii are read from the config when asked for.
    for (const Row& row : {Row{false, 0.25f, 0.3f, 0.35f}, Row{true, 0.75f, 0.9f, 1.05f}})
    {
        config.SetIsGodMode(row.god);
        EXPECT_FLOAT_EQ(view->RadiusHammer(), row.hammer) << row.god;
        EXPECT_FLOAT_EQ(view->RadiusSandPaper(), row.sand) << row.god;
        EXPECT_FLOAT_EQ(view->RadiusPaint(), row.paint) << row.god;
    }
}

TEST_F(ModelViewTest, BrushWalkGivesEveryVertexItsDistance)
{
    // Starting at -1 exposes a vertex the walk skipped, as no distance can be negative.
    std::vector<float> distances(8, -1.f);
    // The callback also gets vertices beyond the tool area of 1, such as the corner (-1, -1) at
    // 1.41. Cutting off by radius is therefore the tool's job and not the walk's.
    view->PaintVertexColor(AtOrigin(), [&](int i, float d) { distances[static_cast<size_t>(i)] = d; });
    ExpectNear(distances, {0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.f, std::sqrt(2.f), std::sqrt(2.f)}, "distance");

    // In world space: the model moved and scaled moves its vertices with it.
    view->GetTransform()->SetPosition({0.f, 0.f, 2.f});
    view->SetScale(2.f);
    view->PaintVertexColor(Ray({0.f, 0.f, -5.f}, {0.f, 0.f, 1.f}),
                           [&](int i, float d) { distances[static_cast<size_t>(i)] = d; });
    // The ray now hits at (0, 0, 2), and vertex 1 sits at 0.25 * 2 = 0.5 from there. Distances,
    // and so the brush radii, are in world units: a larger model has fewer vertices under the same
    // brush.
    EXPECT_NEAR(distances[1], 0.5f, 1e-5f);

    bool called = false;
    view->PaintVertexColor(Miss(), [&](int, float) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(view->WorldRayToHitData(Miss()).hit);
    const ModelView::HitData hit = view->WorldRayToHitData(Ray({0.f, 0.f, -5.f}, {0.f, 0.f, 1.f}));
    EXPECT_TRUE(hit.hit);
}

// Each hit adds 1 - distance / radius to red and clamps at 1. Vertex 1 goes 0.75, then 1.5 clamped
// to 1; vertex 3 goes 0.25, then 0.5. The score counts vertices at 0.9 or more, which after two
// hits are 0, 1 and 2, hence 3 of 8.
TEST_F(ModelViewTest, HammerAddsTheFalloffAndClamps)
{
    view->MakeSmooth(AtOrigin());
    ExpectNear(Red(), {1.f, 0.75f, 0.5f, 0.25f, 0.f}, "one hit");
    view->MakeSmooth(AtOrigin());
    ExpectNear(Red(), {1.f, 1.f, 1.f, 0.5f, 0.f}, "two hits");
    EXPECT_EQ(view->Mesh()->Colors()[3].r, view->colors[3].r) << "the mesh mirrors the channel";
    EXPECT_FLOAT_EQ(view->PercentHammer(), 3.f / 8.f);
    // Hammering must leave green alone, because that channel holds the polish score.
    for (const Color& c : view->colors)
        EXPECT_EQ(c.g, 0.f);

    // A copy by value, so that a change made by the missed hit would show in the comparison.
    const auto before = view->colors;
    view->MakeSmooth(Miss());
    EXPECT_EQ(view->colors, before) << "a miss changes nothing";
}

// Green gains the falloff first, and the red rule then looks at the new green: red gains the same
// falloff if green has reached 1 and red was at least 0.7. With 0.7 and 0.25, green becomes 0.25 +
// 0.75 = 1 and red 0.7 + 0.75, clamped to 1. With green at 0.2 it stops at 0.95 and red stays.
// Testing red against the old green would break the fourth row.
TEST_F(ModelViewTest, PolishFinishesHammerWorkOnlyFromPointSeven)
{
    struct Row
    {
        float red, green;
        float redAfter, greenAfter;
    };
    // Vertex 1 (falloff 0.75) with its channels before one sanding hit.
    const std::vector<Row> rows = {
        {0.6f, 1.f, 0.6f, 1.f},    // polish done, not hammered enough: red stays
        {0.7f, 1.f, 1.f, 1.f},     // from 0.7 the red gains the falloff
        {0.7f, 0.2f, 0.7f, 0.95f}, // polish not yet complete during this hit... (0.2 + 0.75 < 1)
        {0.7f, 0.25f, 1.f, 1.f},   // ...or completed by it
        {0.f, 0.f, 0.f, 0.75f},    // an untouched vertex only gains polish
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Only vertex 1 is put back for each row; the others keep gathering polish, which these
        // checks don't read.
        view->colors[1] = Color(rows[i].red, rows[i].green, 0.f, 0.f);
        view->MakePolish(AtOrigin());
        EXPECT_NEAR(view->colors[1].r, rows[i].redAfter, 1e-5f) << i;
        EXPECT_NEAR(view->colors[1].g, rows[i].greenAfter, 1e-5f) << i;
        EXPECT_EQ(view->colors[1].b, 0.f) << i;
        EXPECT_EQ(view->colors[1].a, 0.f) << i;
    }
    EXPECT_EQ(view->Mesh()->Colors()[1], view->colors[1]);
}

// A hit blends colour and coverage together toward the paint colour with coverage 1, by 0.3 times
// the falloff. Vertex 1 has falloff 0.75, so it moves by 0.225: red goes from 1 to 0.775 and
// coverage from 0 to 0.225. Blue stays at 1 because both ends of the blend have it.
TEST_F(ModelViewTest, PaintCoversThirtyPercentOfTheWayAtTheCentre)
{
    view->SetPaintColor(Color(0.f, 0.f, 1.f, 1.f));
    view->MakePaint(AtOrigin());
    const std::vector<Vector4> expected = {{0.7f, 0.7f, 1.f, 0.3f},
                                           {0.775f, 0.775f, 1.f, 0.225f},
                                           {0.85f, 0.85f, 1.f, 0.15f},
                                           {0.925f, 0.925f, 1.f, 0.075f},
                                           {1.f, 1.f, 1.f, 0.f}};
    for (size_t i = 0; i < expected.size(); ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(view->paintColors[i][c], expected[i][c], 1e-5f) << i << " " << c;
    EXPECT_EQ(view->Mesh()->UvChannel(1)[0], view->paintColors[0]);
    // A coverage of 0.3 at the centre does not yet count as painted, so the score stays at 0 after
    // one hit.
    EXPECT_EQ(view->PercentPaint(), 0.f);
}

TEST_F(ModelViewTest, GodModeReachesThreeTimesAsFar)
{
    // Vertex 4 lies exactly at the configured area of 1: out of reach, in god mode at falloff 2/3.
    struct Row
    {
        bool god;
        float work;
    };
    for (const Row& row : {Row{false, 0.f}, Row{true, 2.f / 3.f}})
    {
        // Hits add up, so each row starts from empty channels.
        view->Setup();
        view->m_globalConfig = &config;
        view->MeshCollider()->SetEnabled(true);
        config.SetIsGodMode(row.god);
        view->MakeSmooth(AtOrigin());
        // Red keeps its hammer value here: vertex 4 has green at 2/3 at most, short of the 1 that
        // would let polishing raise red too. That is why one expected value serves both channels.
        view->MakePolish(AtOrigin());
        view->MakePaint(AtOrigin());
        EXPECT_NEAR(view->colors[4].r, row.work, 1e-5f) << row.god;
        EXPECT_NEAR(view->colors[4].g, row.work, 1e-5f) << row.god;
        // In god mode the distance of 1 against a radius of 3 gives falloff 2/3, and the coverage
        // is 2/3 * 0.3 = 0.2.
        EXPECT_NEAR(view->paintColors[4].w, row.work * 0.3f, 1e-5f) << row.god;
    }
    config.SetIsGodMode(false);
}

// A vertex counts as done from 0.9, and a step passes from 72 percent, both inclusive. With 25
// vertices the mark falls on a whole number: 17 give 0.68 and fail, 18 give 0.72 and pass.
TEST_F(ModelViewTest, ScoresAndTheirPassMarks)
{
    // 25 vertices' worth of channels, at and around the 72 % mark.
    struct Row
    {
        int done;
        bool passed;
    };
    for (const Row& row : {Row{17, false}, Row{18, true}, Row{25, true}})
    {
        // The array no longer matches the mesh's eight vertices; the scores divide by the array's
        // own size.
        view->colors.assign(25, Color(0.89f, 0.89f, 0, 0));
        for (int i = 0; i < row.done; ++i)
            view->colors[static_cast<size_t>(i)] = Color(0.9f, 0.9f, 0, 0);
        EXPECT_EQ(view->PassedHammer(), row.passed) << row.done;
        EXPECT_EQ(view->PassedRefect(), row.passed) << row.done;
        EXPECT_FLOAT_EQ(view->PercentHammer(), row.done / 25.f);
    }
    view->colors.assign(20, Color(0.9f, 0, 0, 0));
    // The selector picks the channel to score: the same colours fail on green and pass on red.
    EXPECT_FALSE(view->PassedColor([](const Color& c) { return c.g; }));
    EXPECT_TRUE(view->PassedColor([](const Color& c) { return c.r; }));

    struct PodRow
    {
        float angle;
        float percent;
        bool passed;
    };
    // The share is the angle's way from -185 to 185, so 0 gives 185 / 370 = 0.5. It is not
    // clamped: 200 gives 385 / 370, a little over 1, and still passes.
    for (const PodRow& row : {PodRow{-185.f, 0.f, false}, PodRow{0.f, 0.5f, false}, PodRow{185.f, 1.f, true},
                              PodRow{200.f, 1.f + 15.f / 370.f, true}})
    {
        view->SetPaternAngle(row.angle);
        EXPECT_NEAR(view->PercentPod(), row.percent, 1e-5f) << row.angle;
        EXPECT_EQ(view->PassedPod(), row.passed) << row.angle;
    }
}

TEST_F(ModelViewTest, PatternRevealTurnsTheModelEachFrame)
{
    view->SetPartern(nullptr);
    EXPECT_EQ(view->MaterialPropertyBlock().GetFloat("_ParternPercent", -1.f), 0.f);
    world.Step(); // the clock's first frame has no length
    auto* driver = engine::SceneObject::Create("Driver")->AddComponent<PodDriver>();
    driver->view = view;
    world.Step();
    const float dt = driver->lastDelta;
    ASSERT_GT(dt, 0.f);
    // The reveal advances 360 degrees a second; a frame of 1/60 s would take the angle from -185
    // to -179.
    EXPECT_NEAR(view->PaternAngle(), -185.f + 360.f * dt, 1e-3f);
    // A turn by an angle about the up axis takes the point (1, 0, 0) to (cos, 0, -sin), so z is
    // negated to read the angle back with a positive sign.
    const Vector3 right = view->GetTransform()->TransformPoint({1.f, 0.f, 0.f});
    EXPECT_NEAR(std::atan2(-right.z, right.x) * 180.f / 3.14159265f, 360.f * dt, 1e-2f)
        << "turned about its up axis";
}

TEST_F(ModelViewTest, TheCompletedRevealMovesTheStepOn)
{
    auto* globals = engine::SceneObject::Create("Globals")->AddComponent<Globals>();
    auto* controller = globals->GetSceneObject()->AddComponent<ModelController>();
    // The view is never handed the controller, so the globals are its way to move the step on.
    globals->modelController = controller;
    controller->SetCurrentStep(GameStep::Pod);
    world.Step(); // the clock's first frame has no length
    // Starts two and a half frames short, which is 15 degrees at 6 degrees a frame. Two frames
    // leave 3 degrees to go and the third passes the end by 3, so rounding cannot decide which
    // frame completes the reveal.
    view->SetPaternAngle(view->EndPaternAngle - 360.f * 2.5f / 60.f);
    auto* driver = engine::SceneObject::Create("Driver")->AddComponent<PodDriver>();
    driver->view = view;
    world.Step(2);
    EXPECT_EQ(controller->Step(), GameStep::Pod) << "two frames short of the end angle";
    world.Step();
    EXPECT_EQ(controller->Step(), GameStep::Review);
    driver->SetEnabled(false);
    // The instance is static and would otherwise carry over into the next test.
    Globals::instance.Reset();
}

// Clearing paint blends each vertex toward the current colour by the coverage it lacks, 1 - w.
// Vertex 1 has w = 0.5, so red goes from 0.5 to 0.75 and coverage likewise to 0.75, not to 1. At w
// = 1 nothing moves, which keeps an earlier colour; at w = 0 the vertex takes the new colour
// whole.
TEST_F(ModelViewTest, ClearingCompletesEachChannel)
{
    view->SetPaintColor(Color(1.f, 0.f, 0.f, 1.f));
    view->paintColors[0] = Vector4(0.f, 1.f, 0.f, 1.f);     // fully covered in another colour: kept
    view->paintColors[1] = Vector4(0.5f, 0.5f, 0.5f, 0.5f); // half covered: half way
    view->ClearPaint();
    EXPECT_EQ(view->paintColors[0], Vector4(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(view->paintColors[1], Vector4(0.75f, 0.25f, 0.25f, 0.75f));
    EXPECT_EQ(view->paintColors[2], Vector4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(view->Mesh()->UvChannel(1)[1], view->paintColors[1]);

    view->ClearHammer();
    EXPECT_EQ(view->PercentHammer(), 1.f);
    // Completing the hammer channel must not give away polish progress.
    EXPECT_EQ(view->PercentReflect(), 0.f);
    view->ClearPolish();
    EXPECT_EQ(view->PercentReflect(), 1.f);
    // Vertex 7 lies beyond the brush's reach in these tests, so its full channels show that
    // clearing does not depend on a hit.
    EXPECT_EQ(view->Mesh()->Colors()[7], Color(1.f, 1.f, 0.f, 0.f));
}

TEST_F(ModelViewTest, TheMeshCopyGoesWithTheModel)
{
    // The id has to be read first, as the view is destroyed along with its object.
    const uint64_t copy = view->Mesh()->InstanceId();
    engine::Object::DestroyImmediate(view->GetSceneObject());
    EXPECT_FALSE(engine::Object::IsAlive(copy));
    // The template mesh may be shared by other models, so it must outlive this one.
    EXPECT_TRUE(engine::IsAlive(shared));
}

} // namespace

namespace
{
TEST_F(ModelViewTest, ControllerForwardsSkinsAndWalksTheSteps)
{
    auto* controller = engine::SceneObject::Create("ModelController")->AddComponent<ModelController>();
    controller->SetPaintColor(Color(0.f, 1.f, 0.f, 1.f)); // no model yet: nothing to forward to
    controller->currentModel = view;
    controller->SetPaintColor(Color(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(view->PaintColor(), engine::Color32(0, 255, 0, 255));
    // A value other than 0 makes the reset by the forwarded call visible.
    view->materialPropertyBlock.SetFloat("_ParternPercent", 0.5f);
    controller->SetPartern(nullptr);
    EXPECT_EQ(view->MaterialPropertyBlock().GetFloat("_ParternPercent", -1.f), 0.f);

    std::vector<std::string> events;
    controller->OnStepChanged.AddListener(
        [&] { events.push_back("step " + std::to_string(static_cast<int>(controller->Step()))); });
    const int generated = controller->OnCurrentModelGenerated.AddListener([&] { events.push_back("model"); });
    controller->OnCurrentModelGenerated.Invoke();
    controller->OnCurrentModelGenerated.RemoveListener(generated);
    // The listener is gone by now, so the list holds "model" once although the event was raised
    // twice.
    controller->OnCurrentModelGenerated.Invoke();
    // Five calls change the step, going 1, 2, 3, 5 and 6. The remaining two come at the last step
    // and raise no event.
    for (int i = 0; i < 7; ++i)
        controller->NextStep();
    // Setting a step directly changes it without an event: the list ends at step 6, while the
    // controller stands at Paint.
    controller->SetCurrentStep(GameStep::Paint);
    // An unworked model fails the test after polishing (Paint, then Review) and goes on to Test, the
    // last step.
    EXPECT_EQ(events, (std::vector<std::string>{"model", "step 1", "step 2", "step 3", "step 5", "step 6"}));
    EXPECT_EQ(controller->Step(), GameStep::Paint);
}
} // namespace
