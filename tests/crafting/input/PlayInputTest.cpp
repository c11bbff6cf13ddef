/*
 * Checks the play input from raw pointer positions to the aim shown on the road. Input strategies
 * turn a click and later pointer positions into a direction and a force, and the controller feeds
 * a strategy from pointer events and raises down, drag and up. The aims take a position,
 * direction, force and speed and draw a dotted path or an arrow. Strategies are tested alone, the
 * controller and the aims inside the road scene, where frames have to be stepped for the
 * controller to notice the pointer.
 */
#include "../RoadTestSupport.h"

#include "crafting/input/ArrowAim.h"
#include "crafting/input/BaseInputLogic.h"
#include "crafting/input/InputController.h"
#include "crafting/input/TrajectoryAim.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using engine::Vector2;
using engine::Vector3;

struct StrategyCase
{
    const char* name;
    // "throw" and "roll" are matched by name, and any other text selects the delta strategy.
    std::string kind;
    Vector2 click;
    std::vector<Vector2> moves; // pointer positions of successive frames
    Vector3 direction;
    float force;
};

class StrategyTest : public ::testing::TestWithParam<StrategyCase>
{
};

// Throw and roll measure the pull from the click to the current position, so only the last move
// matters. Delta measures from the previous frame, and its first frame counts from the click
// position.
TEST_P(StrategyTest, DirectionAndForce)
{
    const StrategyCase& c = GetParam();
    std::unique_ptr<BaseInputLogic> logic;
    if (c.kind == "throw")
        logic = std::make_unique<ThrowInputLogic>();
    else if (c.kind == "roll")
        logic = std::make_unique<RollInputLogic>();
    else
        logic = std::make_unique<DeltaInputLogic>();
    logic->OnInputClick({c.click.x, c.click.y, 0.f});
    EXPECT_NEAR(logic->ClickPos().x, c.click.x, 1e-4f);
    for (const Vector2& at : c.moves)
        logic->HandleInput({c.click, at});
    EXPECT_NEAR(logic->Direction().x, c.direction.x, 1e-4f);
    EXPECT_NEAR(logic->Direction().y, c.direction.y, 1e-4f);
    EXPECT_NEAR(logic->Direction().z, c.direction.z, 1e-4f);
    EXPECT_NEAR(logic->Force(), c.force, 1e-4f);
}

// A pull of 1000 pixels is full force. Moving from (270, 800) to (570, 400) gives x = (270 - 570)
// / 1000 = -0.3 and y = (800 - 400) / 1000 = 0.4, and the force is that downward part alone. Roll
// drops y from the direction but keeps the force. Delta leaves its direction in pixels and limits
// only the force, so 2500 pixels stay 2500 while the force stops at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrategyTest,
    ::testing::Values(
        StrategyCase{"ThrowPulledUpHasNoForce", "throw", {270, 300}, {{270, 700}}, {0, -0.4f, 1}, 0.f},
        StrategyCase{"ThrowFullPullDown", "throw", {270, 1200}, {{270, 200}}, {0, 1, 1}, 1.f},
        StrategyCase{"ThrowLongerPullIsClamped", "throw", {270, 2100}, {{270, 100}}, {0, 1, 1}, 1.f},
        StrategyCase{"ThrowHalfPullDownAndRight", "throw", {270, 800}, {{570, 400}}, {-0.3f, 0.4f, 1}, 0.4f},
        StrategyCase{"RollStaysOnTheFloor", "roll", {270, 800}, {{570, 400}}, {-0.3f, 0, 1}, 0.4f},
        StrategyCase{"DeltaWithoutMovementIsStill", "delta", {100, 100}, {{100, 100}}, {0, 0, 0}, 0.f},
        StrategyCase{"DeltaHalfTheRangeInOneFrame", "delta", {100, 100}, {{600, 100}}, {500, 0, 0}, 0.5f},
        StrategyCase{
            "DeltaReadsOnlyTheLastFrame", "delta", {100, 100}, {{400, 100}, {400, 130}}, {0, 30, 0}, 0.03f},
        StrategyCase{"DeltaForceIsClamped", "delta", {0, 0}, {{0, 2500}}, {0, 2500, 0}, 1.f}),
    [](const ::testing::TestParamInfo<StrategyCase>& info) { return std::string(info.param.name); });

/// The play input over the road's scene: a controller with the throw strategy, and a button of the
/// interface in the middle of the screen (220..320 x 430..530 pixels).
class InputControllerTest : public roadtest::RoadTest
{
  protected:
    InputControllerTest()
    {
        Build();
        auto* canvas = Make("Canvas")->AddComponent<engine::Canvas>();
        engine::SceneObject* button = Make("Button", canvas->GetSceneObject());
        engine::RectTransform* rect = engine::RectTransform::Ensure(*button);
        rect->SetSizeDelta({100.f, 100.f});
        rect->SetAnchoredPosition({0.f, 0.f});
        button->AddComponent<engine::UiImage>();
        controller = Make("Input")->AddComponent<InputController>();
        // The strategy is a member of the fixture and the controller only points at it.
        controller->m_inputLogic = &logic;
        // The events are logged by name in one list, so a test can check their order as well as
        // their number.
        controller->EventInputDown.Add([this] { events.push_back("down"); });
        controller->EventInputDrag.Add([this] { events.push_back("drag"); });
        controller->EventInputUp.Add([this] { events.push_back("up"); });
        // Gives the canvas and the controller their first frame before a test presses anything.
        world.Step();
    }

    ThrowInputLogic logic;
    InputController* controller = nullptr;
    std::vector<std::string> events;
};

TEST_F(InputControllerTest, PressesBecomeDownDragUp)
{
    controller->SetIsInputActive(true);
    Down({270.f, 600.f});
    world.Step();
    Move({270.f, 420.f});
    // The pointer rests in the second frame and a drag is still expected: it is raised for each
    // frame the press is held, not for each movement.
    world.Step(2);
    Up({270.f, 420.f});
    world.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_NEAR(controller->Force(), 0.18f, 1e-4f) << "180 pixels of a 1000-pixel pull";
    EXPECT_NEAR(controller->Direction().y, 0.18f, 1e-4f);
    EXPECT_FALSE(controller->m_isInputHandled);
}

// Whether a press counts is decided where it begins. The second press starts on the button and is
// dragged off it, yet raises no drag.
TEST_F(InputControllerTest, APressOverTheInterfaceRaisesOnlyItsRelease)
{
    controller->SetIsInputActive(true);
    // A normal press first, 800 - 600 = 200 pixels, leaves a force of 0.2. The ignored press would
    // give 0.28, so a change would show.
    Down({270.f, 800.f});
    world.Step();
    Move({270.f, 600.f});
    world.Step();
    Up({270.f, 600.f});
    world.Step();
    // Drops the events of the first press, so that only those of the second are compared.
    events.clear();
    Down({270.f, 480.f});
    world.Step();
    Move({280.f, 200.f});
    world.Step(2);
    Up({280.f, 200.f});
    world.Step();
    EXPECT_EQ(events, std::vector<std::string>{"up"});
    EXPECT_NEAR(controller->Force(), 0.2f, 1e-4f) << "the last handled press's values stay";
}

TEST_F(InputControllerTest, InactiveInputReadsNothingAndFreezesAPress)
{
    // No activation comes before this press: a new controller starts inactive.
    Down({270.f, 600.f});
    world.Step();
    Up({270.f, 600.f});
    world.Step();
    EXPECT_TRUE(events.empty());

    controller->SetIsInputActive(true);
    Down({270.f, 600.f});
    world.Step();
    // Switched off in the middle of a press, so the move and the release below go unread and the
    // press stays open.
    controller->SetIsInputActive(false);
    Move({270.f, 500.f});
    world.Step();
    Up({270.f, 500.f});
    world.Step();
    EXPECT_EQ(events, std::vector<std::string>{"down"}) << "the release is not seen";
    // The pointer is already up, but the controller never read the release, so its next frame
    // continues the old press with a drag.
    controller->SetIsInputActive(true);
    world.Step();
    EXPECT_EQ(events.back(), "drag") << "the frozen press drags on";
}

/// Aims without gravity, so the path is a straight line of `speed` units per second.
class AimTest : public roadtest::RoadTest
{
  protected:
    // Gravity is global to the physics, so the old value is kept here and put back by the
    // destructor.
    AimTest() : gravity(engine::Physics::Gravity()) { Build(); }
    ~AimTest() override { engine::Physics::SetGravity(gravity); }

    TrajectoryAim* MakeTrajectory(int maxPoints, int maxAimLength, float distance)
    {
        // Stays alive until the function returns, so all settings are assigned within its scope.
        // Callers find the dots already made, in the number given by maxPoints.
        screenstest::Construction construction;
        auto* aim = Make("Trajectory")->AddComponent<TrajectoryAim>();
        aim->m_pointPrefab = engine::TemplateRef("Templates/TestAreas/TrajectoryDot");
        aim->m_maxPoints = maxPoints;
        aim->m_maxAimLength = maxAimLength;
        aim->m_distanceBetweenPoints = distance;
        aim->m_timeStep = 0.1f;
        return aim;
    }

    Vector3 gravity;
};

// Speed is 2 * 0.25 * 2 = 1, so the direction is not normalised. A dot goes on the first sample at
// least one spacing from the previous dot, or from the ball. With spacing 0.25 the dots sit at
// 0.3, 0.6 and 0.9, and 11 samples end at 1.0, hence 3. Five samples reach only 0.4, short of a
// 0.5 spacing, and 40 samples offer more places than the 4 dots available.
TEST_F(AimTest, TrajectoryDotsFollowThePathAtTheirSpacing)
{
    engine::Physics::SetGravity({0.f, 0.f, 0.f});
    struct Case
    {
        const char* name;
        int maxPoints, maxAimLength;
        float distance;
        int shown;
        float firstZ;
    };
    // Speed 1: the samples are 0.1 apart.
    for (const Case& c : {Case{"ShorterThanOneSpacing", 5, 5, 0.5f, 0, 0.f},
                          Case{"FewerSamplesThanDots", 10, 11, 0.25f, 3, 0.3f},
                          Case{"MoreSamplesThanDots", 4, 40, 0.25f, 4, 0.3f}})
    {
        SCOPED_TRACE(c.name);
        TrajectoryAim* aim = MakeTrajectory(c.maxPoints, c.maxAimLength, c.distance);
        ASSERT_EQ(aim->m_points.size(), static_cast<size_t>(c.maxPoints));
        EXPECT_EQ(aim->m_aimPoses.size(), static_cast<size_t>(c.maxAimLength));
        EXPECT_EQ(aim->ShownPoints(), 0) << "made hidden";
        aim->Show({0.f, 1.f, 0.f}, {0.f, 0.f, 2.f}, 0.25f, 2.f);
        EXPECT_TRUE(aim->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(aim->ShownPoints(), c.shown);
        if (c.shown > 0)
        {
            const Vector3 first = aim->m_points[0]->GetTransform()->Position();
            EXPECT_NEAR(first.z, c.firstZ, 1e-4f) << "no dot at the ball itself";
            EXPECT_NEAR(first.y, 1.f, 1e-4f);
        }
        // Hiding must clear the dots as well as switch off the object, so the next Show starts
        // from none.
        aim->Hide();
        EXPECT_EQ(aim->ShownPoints(), 0);
        EXPECT_FALSE(aim->GetSceneObject()->ActiveSelf());
    }
}

TEST_F(AimTest, TrajectoryFallsWithGravity)
{
    engine::Physics::SetGravity({0.f, -10.f, 0.f});
    TrajectoryAim* aim = MakeTrajectory(3, 20, 0.45f);
    aim->Show({0.f, 0.f, 0.f}, {0.f, 1.f, 1.f}, 1.f, 3.f); // launch velocity (0, 3, 3)
    for (size_t i = 0; i < aim->m_aimPoses.size(); ++i)
    {
        const float t = 0.1f * static_cast<float>(i);
        // The samples follow the exact formula, not a sum of small steps: at t = 0.1 the height is
        // 0.3 - 0.05 = 0.25, where adding gravity to the speed step by step would give 0.2.
        EXPECT_NEAR(aim->m_aimPoses[i].y, 3.f * t - 5.f * t * t, 1e-4f);
        EXPECT_NEAR(aim->m_aimPoses[i].z, 3.f * t, 1e-4f);
    }
    // The 20 samples have room for more than three dots at this spacing, so the limit is
    // maxPoints.
    EXPECT_EQ(aim->ShownPoints(), 3);
}

TEST_F(AimTest, ArrowStretchesWithTheForce)
{
    auto* arrow = Make("Arrow")->AddComponent<ArrowAim>();
    // Hidden first, so the active state checked below must come from Show.
    arrow->Hide();
    arrow->Show({1.f, 0.5f, 2.f}, {0.f, 0.f, 1.f}, 0.6f, 9.f);
    EXPECT_TRUE(arrow->GetSceneObject()->ActiveSelf());
    // Only the length along z takes the force. The last argument, 9 here, leaves the scale alone.
    EXPECT_FLOAT_EQ(arrow->GetTransform()->LocalScale().z, 0.6f);
    EXPECT_FLOAT_EQ(arrow->GetTransform()->LocalScale().x, 1.f);
    EXPECT_NEAR(Vector3::Distance(arrow->GetTransform()->Position(), {1.f, 0.5f, 2.f}), 0.f, 1e-5f);
    // A direction of length 1.414 must still give a unit forward vector: 1 / 1.414 = 0.7071 on
    // each axis.
    arrow->Show({0.f, 0.f, 0.f}, {1.f, 0.f, 1.f}, 1.f, 1.f);
    const Vector3 forward = arrow->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 0.70711f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.70711f, 1e-4f);
}

} // namespace
