/*
 * Checks the game camera's poses, its timed moves between them, its ray and point helpers, and the
 * glow that follows an object and turns to the camera. The fixture builds one rig that holds a
 * Camera and a GameViewCamera, with separate paper and ball poses, and switches it on only when
 * these are set. Calls such as SetData and LerpTo then change the rig's transform, which the tests
 * read back directly or through a PoseRecorder. Timed moves advance only as the world steps; the
 * ray and point checks need no frame.
 */
#include "crafting/camera/GameViewCamera.h"

#include "core/locator/Globals.h"
#include "crafting/CraftingTypes.h"
#include "crafting/camera/GlowView.h"
#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Data = GameViewCamera::Data;
using engine::Vector3;

/// Records every pose the rig takes, once per frame after the updates.
class PoseRecorder : public engine::Component
{
  public:
    // Must be set before the next frame, because OnLateUpdate reads it with no null check.
    engine::Transform* rig = nullptr;
    std::vector<Vector3> positions;

  protected:
    void OnLateUpdate() override { positions.push_back(rig->LocalPosition()); }
};

class GameViewCameraTest : public ::testing::Test
{
  protected:
    GameViewCameraTest()
    {
        crafting::RegisterCraftingTypes();
        world.MakeScene();
        rig = engine::SceneObject::Create("GameCamera");
        // Kept off while it is built, so that the activation below finds the camera and both poses
        // already filled in.
        rig->SetActive(false);
        rig->GetTransform()->SetPosition({1.f, 2.f, -8.f});
        rig->GetTransform()->SetEulerAngles({10.f, 20.f, 0.f});
        camera = rig->AddComponent<engine::Camera>();
        camera->SetAspect(540.f / 960.f);
        view = rig->AddComponent<GameViewCamera>();
        view->cam = camera;
        view->dataPaper = Data({0.f, 0.f, -6.f}, {0.f, 0.f, 0.f});
        view->dataBall = Data({0.f, 2.f, -4.f}, {30.f, 0.f, 0.f});
        rig->SetActive(true);
    }
    ~GameViewCameraTest() override { Globals::instance.Reset(); }

    engine::testing::World world{60};
    engine::SceneObject* rig = nullptr;
    engine::Camera* camera = nullptr;
    GameViewCamera* view = nullptr;
};

TEST_F(GameViewCameraTest, CreatedItKeepsItsFirstPoseAndEnabledItTakesThePaperPose)
{
    EXPECT_EQ(view->DefaultPosition(), Vector3(1.f, 2.f, -8.f));
    EXPECT_EQ(view->DefaultRotation(), Vector3(10.f, 20.f, 0.f));
    EXPECT_EQ(rig->GetTransform()->LocalPosition(), Vector3(0.f, 0.f, -6.f));
    view->EditorToBall();
    EXPECT_EQ(rig->GetTransform()->LocalPosition(), Vector3(0.f, 2.f, -4.f));
    EXPECT_NEAR(rig->GetTransform()->LocalEulerAngles().x, 30.f, 1e-3f);
    view->LerpToPaper();
    EXPECT_EQ(rig->GetTransform()->LocalPosition(), Vector3(0.f, 0.f, -6.f));
    view->EditorToBall();
    // Enabling again goes from the ball pose back to the paper pose, but the default pose stays
    // the one saved at creation.
    rig->SetActive(false);
    rig->SetActive(true);
    EXPECT_EQ(rig->GetTransform()->LocalPosition(), Vector3(0.f, 0.f, -6.f));
    EXPECT_EQ(view->DefaultPosition(), Vector3(1.f, 2.f, -8.f)) << "only the creation pose";
}

TEST_F(GameViewCameraTest, DataLerpTurnsTheEulerTriplesAsVectorsTheLongWayRound)
{
    const Data from({0.f, 0.f, 0.f}, {0.f, 350.f, 0.f});
    const Data to({2.f, 4.f, 6.f}, {0.f, 10.f, 0.f});
    struct Row
    {
        float t;
        float y;
    };
    // Plain linear steps on the number: 350 + (10 - 350) * 0.125 = 307.5, and halfway 180. The
    // short way would cross 360 and pass through 0 at the middle.
    for (const Row row : {Row{0.f, 350.f}, Row{0.125f, 307.5f}, Row{0.5f, 180.f}, Row{1.f, 10.f}})
    {
        const Data mid = Data::Lerp(from, to, row.t);
        EXPECT_NEAR(mid.localEulerAngles.y, row.y, 1e-3f) << row.t;
        EXPECT_NEAR(mid.localEulerAngles.x, 0.f, 1e-4f);
        EXPECT_EQ(mid.localPosition, Vector3(2.f, 4.f, 6.f) * row.t);
    }

    // Two directions: the triple turns at a constant rate while its length moves linearly.
    const Data a({}, {90.f, 0.f, 0.f});
    const Data b({}, {0.f, 0.f, 180.f});
    // Lengths 90 and 180 give 135 halfway, and the right angle between the two axes splits into 45
    // and 45. A plain mix of the components would give (45, 0, 90), of length about 100.6.
    const Vector3 half = Data::Lerp(a, b, 0.5f).localEulerAngles;
    EXPECT_NEAR(half.Magnitude(), 135.f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(half, {1.f, 0.f, 0.f}), 45.f, 1e-2f);
    EXPECT_NEAR(Vector3::Angle(half, {0.f, 0.f, 1.f}), 45.f, 1e-2f);
}

TEST_F(GameViewCameraTest, LerpToAppliesAtOnceForNoTimeAndStopsShortOfTheTargetOtherwise)
{
    for (float time : {0.f, -1.f})
    {
        // Starts from paper each time, so the ball pose read right after the call, with no frame
        // stepped, comes from this LerpTo.
        view->SetData(view->dataPaper);
        view->LerpTo(view->dataBall, time);
        EXPECT_EQ(rig->GetTransform()->LocalPosition(), view->dataBall.localPosition) << time;
    }

    view->SetData(view->dataPaper);
    world.Step(); // the clock's first frame has no length
    auto* recorder = engine::SceneObject::Create("Recorder")->AddComponent<PoseRecorder>();
    recorder->rig = rig->GetTransform();
    view->LerpTo(view->dataBall, 0.5f);
    EXPECT_EQ(rig->GetTransform()->LocalPosition(), view->dataPaper.localPosition)
        << "t = 0 applies the start";
    world.Step(40);
    std::vector<Vector3> poses;
    // The rig stands still once the move ends, so repeated poses are dropped and the count left is
    // about that of the frames that moved it.
    for (const Vector3& p : recorder->positions)
        if (poses.empty() || !(p == poses.back()))
            poses.push_back(p);
    EXPECT_NEAR(static_cast<int>(poses.size()), 30, 1) << "about one pose per frame for half a second";
    const Vector3 last = rig->GetTransform()->LocalPosition();
    EXPECT_LT(last.y, 2.f) << "stops just short of the target";
    // The height runs from 0 to 2, so above 1.8 means the last step passed t = 0.9; with about 30
    // steps it lands near 1.93.
    EXPECT_GT(last.y, 1.8f);
    for (size_t i = 1; i < poses.size(); ++i)
        EXPECT_GT(poses[i].y, poses[i - 1].y);
}

TEST_F(GameViewCameraTest, TwoInterpolationsBothApplyTheirPosesEachFrame)
{
    world.Step();
    view->LerpTo(view->dataBall, 1.f);
    view->LerpTo(view->dataPaper, 1.f);
    // 20 of 60 frames, so both moves are still running; the first alone would have raised the
    // camera to about 0.67.
    world.Step(20);
    // The second started later in the frame, so its pose is the one left standing: it interpolates
    // from the first one's start (the paper pose) to the paper pose.
    EXPECT_EQ(rig->GetTransform()->LocalPosition(), view->dataPaper.localPosition);
}

TEST_F(GameViewCameraTest, RaysAndThePointerPlane)
{
    view->SetData(Data({0.f, 0.f, -10.f}, {0.f, 0.f, 0.f}));
    const engine::Ray ray = view->GetRayFromCameraToPoint({0.f, 3.f, -6.f});
    EXPECT_EQ(ray.origin, Vector3(0.f, 0.f, -10.f));
    // From camera to point is (0, 3, 4), of length 5, which gives (0, 0.6, 0.8).
    EXPECT_EQ(ray.direction, Vector3(0.f, 0.6f, 0.8f));

    const Vector3 inside = view->ClampPoint({0.5f, -0.5f, 0.f});
    EXPECT_NEAR((inside - Vector3(0.5f, -0.5f, 0.f)).Magnitude(), 0.f, 1e-3f) << "a visible point stays";
    const Vector3 clamped = view->ClampPoint({100.f, 0.f, 0.f});
    EXPECT_NEAR(clamped.z, 0.f, 1e-4f);
    EXPECT_NEAR(camera->WorldToViewportPoint(clamped).x, 1.f, 1e-3f) << "onto the viewport's edge";

    engine::DisplayEvent move;
    move.position = {static_cast<float>(camera->PixelWidth()) * 0.5f,
                     static_cast<float>(camera->PixelHeight()) * 0.5f};
    const std::vector<engine::DisplayEvent> events{move};
    engine::Input::ProcessEvents(events);
    // The view ray through the screen's centre runs along +z from (0, 0, -10) and meets the plane
    // z = 0 at the origin.
    const Vector3 centre = view->ProjectionPoint();
    EXPECT_NEAR(centre.x, 0.f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.f, 1e-3f);
    EXPECT_NEAR(centre.z, 0.f, 1e-4f);

    view->SetFov(40.f);
    EXPECT_EQ(camera->FieldOfView(), 40.f);
    view->SetBackgroundColor(engine::Color(0.f, 1.f, 0.f, 1.f));
    EXPECT_EQ(view->BackgroundColor(), engine::Color(0.f, 1.f, 0.f, 1.f));
    view->SetPosition({1.f, 1.f, 1.f});
    EXPECT_EQ(view->Position(), Vector3(1.f, 1.f, 1.f));
}

TEST_F(GameViewCameraTest, TheGlowFollowsItsTargetAndFacesTheCamera)
{
    auto* globals = engine::SceneObject::Create("Globals")->AddComponent<Globals>();
    // Nothing hands the glow a camera directly, so the locator has to hold the view before the
    // glow's first frame.
    globals->gameViewCamera = view;
    auto* glowObject = engine::SceneObject::Create("Glow");
    auto* inner = engine::SceneObject::Create("Halo");
    inner->GetTransform()->SetParent(glowObject->GetTransform());
    auto* glow = glowObject->AddComponent<GlowView>();
    glow->view = inner;
    // Hidden first, so that the active state seen after SetTarget comes from that call.
    glow->Hide();
    EXPECT_FALSE(glowObject->ActiveSelf());

    auto* parent = engine::SceneObject::Create("Carrier");
    parent->GetTransform()->SetLocalScale({2.f, 2.f, 2.f});
    auto* ball = engine::SceneObject::Create("Ball");
    ball->GetTransform()->SetParent(parent->GetTransform());
    ball->GetTransform()->SetLocalPosition({1.f, 0.5f, 0.f});
    ball->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    glow->SetTarget(ball->GetTransform());
    EXPECT_TRUE(glowObject->ActiveSelf());
    world.Step();
    // The carrier's scale of 2 turns the local offset (1, 0.5, 0) into (2, 1, 0), and 2 * 0.5
    // gives the world scale of 1.
    EXPECT_EQ(glowObject->GetTransform()->Position(), Vector3(2.f, 1.f, 0.f));
    EXPECT_EQ(glowObject->GetTransform()->LocalScale(), Vector3(1.f, 1.f, 1.f)) << "the world scale";
    const Vector3 toCamera = (rig->GetTransform()->Position() - Vector3(2.f, 1.f, 0.f)).Normalized();
    EXPECT_NEAR(Vector3::Angle(glowObject->GetTransform()->Forward(), toCamera), 0.f, 0.1f);

    parent->GetTransform()->SetPosition({-1.f, 0.f, 0.f});
    world.Step();
    EXPECT_EQ(glowObject->GetTransform()->Position(), Vector3(1.f, 1.f, 0.f)) << "it follows";

    EXPECT_TRUE(glow->EnableView());
    // The switch acts on the inner object, and EnableView reports it.
    glow->SetEnableView(false);
    EXPECT_FALSE(inner->ActiveSelf());
    EXPECT_FALSE(glow->EnableView());
}

} // namespace
