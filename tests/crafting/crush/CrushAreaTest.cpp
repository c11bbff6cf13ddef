/*
 * Exercises the crushing level in two ways. The CrushFixture tests build a press and a block by
 * hand: a drag is fed to the delta logic, and raising the controller's drag event then makes the
 * press move, clamp its height and probe downwards. The CrushAreaPlay tests load the level's
 * template instead and mostly push display events, one per frame, so that a finger stroke or tap
 * travels through the input and UI code to the area, whose done callback records the stars. Both
 * depend on global engine state that the fixture sets up before a test and resets after it.
 */
#include "core/rendering/ShaderLibrary.h"
#include "crafting/crush/CrashableObject.h"
#include "crafting/crush/CrushTestArea.h"
#include "crafting/crush/Press.h"
#include "crafting/crush/WishesRoll.h"
#include "crafting/input/BaseInputLogic.h"
#include "crafting/input/InputController.h"
#include "crafting/model/ModelView.h"
#include "crafting/testarea/BallView.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/World.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using engine::SceneObject;
using engine::Vector3;

constexpr int CookieLayer = 20;
constexpr int PaperLayer = 23;

struct CrushFixture : ::testing::Test
{
    engine::testing::World world;
    // Initialised before the constructor body runs, so it still holds the root that was set before
    // SetRoot replaces it, and the destructor can put it back.
    std::string previousRoot = engine::Content::Root();
    std::unique_ptr<DeltaInputLogic> logic = std::make_unique<DeltaInputLogic>();

    CrushFixture()
    {
        world.MakeScene();
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        ShaderLibrary::RegisterShaders();
        engine::UiSystem::Install();
        engine::DisplayEvents::Clear();
        engine::Screen::SetSize(540, 960);
        // Makes the force easy to work out as pixels divided by 100: a 30 pixel stroke gives 0.3.
        // It does not limit how far the press travels, since a 1000 pixel stroke still takes it
        // from 2.5 down to 0.5.
        logic->m_maxDelta = 100.f;
    }
    // Display events, the UI system, graphics and the content root are reached through static
    // calls rather than through the world, so whatever a test leaves there would carry over into
    // the next one.
    ~CrushFixture() override
    {
        engine::DisplayEvents::Clear();
        engine::UiSystem::Reset();
        engine::Graphics::Reset();
        engine::Content::SetRoot(previousRoot);
    }

    InputController* Input()
    {
        auto* input = SceneObject::Create("Input")->AddComponent<InputController>();
        // The controller is handed a plain pointer; ownership stays with the fixture's unique_ptr,
        // which lets Drag feed the same logic object that the controller reads.
        input->m_inputLogic = logic.get();
        return input;
    }
    // One drag step of `dy` pixels as the delta strategy sees it.
    void Drag(float dy)
    {
        // Starts each stroke afresh at y = 500, so consecutive calls act as separate steps: -20
        // and then -10 take a press from 0.8 to 0.6 and on to 0.5. This only feeds the logic; the
        // press does not move until the caller raises EventInputDrag.
        logic->OnInputClick(Vector3(0.f, 500.f, 0.f));
        logic->HandleInput({engine::Vector2(0.f, 500.f), engine::Vector2(0.f, 500.f + dy)});
    }
    // Builds a press at height y that moves 0.01 units per pixel, so 50 pixels are 0.5 units. Its
    // heights run from 0.5 to 2.5 and its probe is 0.5 long, which means that it can touch a block
    // with its top at 0.2 only from a height of 0.7 or less.
    Press* MakePress(InputController* input, float y)
    {
        SceneObject::BeginConstruction();
        auto* object = SceneObject::Create("Press");
        object->GetTransform()->SetPosition({0.f, y, 0.f});
        auto* press = object->AddComponent<Press>();
        press->m_inputController = input;
        press->m_movingDirections = {0.f, 1.f, 0.f};
        press->m_movingDelta = 0.01f;
        press->m_minYPos = 0.5f;
        press->m_maxYPos = 2.5f;
        press->m_raycastDirection = {0.f, -1.f, 0.f};
        press->m_raycastLength = 0.5f;
        // A bit mask rather than a layer number, hence the shift; it has to match the layer that
        // Block gives its collider.
        press->m_rayastLayer = 1 << CookieLayer;
        press->m_movingDistance = 2.f;
        press->m_moveAnimationTime = 0.5f;
        SceneObject::EndConstruction();
        return press;
    }
    // A box on the cookie layer whose top is at y = 0.2, breakable or not.
    SceneObject* Block(bool breakable)
    {
        auto* root = SceneObject::Create(breakable ? "Cookie" : "Plate");
        auto* whole = SceneObject::Create("Whole");
        whole->GetTransform()->SetParent(root->GetTransform());
        whole->SetLayer(CookieLayer);
        // The box is one unit high, so a centre at -0.3 puts the top at -0.3 + 0.5 = 0.2.
        whole->GetTransform()->SetPosition({0.f, -0.3f, 0.f});
        whole->AddComponent<engine::BoxCollider>();
        // Without this component the block still stops the probe but offers nothing to crush,
        // which is the case the plate test needs. The component sits on the root while the
        // collider sits on the child, so a hit on the child has to lead back to its parent.
        if (breakable)
        {
            auto* cookie = root->AddComponent<CrashableObject>();
            cookie->m_wholeObject = whole;
            auto* broken = SceneObject::Create("Broken");
            broken->GetTransform()->SetParent(root->GetTransform());
            // The pieces stay inactive until the crush swaps them in for the whole object.
            broken->SetActive(false);
            cookie->m_brokenObject = broken;
        }
        return root;
    }
};

TEST_F(CrushFixture, PressFollowsTheDragWithinItsHeightsAndProbesFromTheClampedPlace)
{
    InputController* input = Input();
    Press* press = MakePress(input, 2.f);
    CrashableObject* cookie = Block(true)->GetComponent<CrashableObject>();
    int crushed = 0;
    cookie->EventOnCrushed.AddListener([&] { ++crushed; });
    world.Step();

    // 50 pixels down are 0.5 units, from 2 to 1.5. The probe then ends at 1.0, well above the
    // block.
    Drag(-50.f);
    input->EventInputDrag.Raise();
    EXPECT_NEAR(press->GetTransform()->Position().y, 1.5f, 1e-5f) << "dragging down lowers it";
    // Unclamped this would reach 1.5 + 2 = 3.5, so the result shows the upper limit at work.
    Drag(200.f);
    input->EventInputDrag.Raise();
    EXPECT_NEAR(press->GetTransform()->Position().y, 2.5f, 1e-5f) << "up to the highest place";
    EXPECT_EQ(crushed, 0);

    // A stroke far past the lowest place: unclamped the probe would start under the cookie and miss.
    Drag(-1000.f);
    // The raw target is 2.5 - 10 = -7.5, which is clamped to 0.5 before the probe is cast. From
    // there the ray covers 0.5 down to 0 and meets the top at 0.2.
    input->EventInputDrag.Raise();
    EXPECT_NEAR(press->GetTransform()->Position().y, 0.5f, 1e-5f);
    EXPECT_EQ(crushed, 1) << "the probe from 0.5 reaches the cookie's top at 0.2";
    EXPECT_FALSE(cookie->m_wholeObject->ActiveSelf());
    EXPECT_FALSE(press->NeedHandleInput());

    // The retreat lasts 0.5 s, so 0.6 s lets it finish: 0.5 + 2 = 2.5.
    world.StepSeconds(0.6f);
    EXPECT_NEAR(press->GetTransform()->Position().y, 2.5f, 1e-3f) << "the retreat: 2 up";
    // A press that still listened would go down to 2.0 here.
    Drag(-50.f);
    input->EventInputDrag.Raise();
    EXPECT_NEAR(press->GetTransform()->Position().y, 2.5f, 1e-3f) << "no longer follows the finger";
    EXPECT_EQ(crushed, 1);
}

TEST_F(CrushFixture, PressHandsTheStrokesForceToTheCrush)
{
    InputController* input = Input();
    Press* press = MakePress(input, 0.6f);
    CrashableObject* cookie = Block(true)->GetComponent<CrashableObject>();
    std::vector<engine::Rigidbody*> bodies;
    auto* piece = SceneObject::Create("Piece");
    piece->GetTransform()->SetParent(cookie->m_brokenObject->GetTransform());
    // Placed to the +x side of the press, which stands at x = 0, so a push away from the hit must
    // show up as positive x velocity. Gravity is switched off below to leave the crush as the
    // source of motion.
    piece->GetTransform()->SetPosition({0.4f, 0.1f, 0.f});
    piece->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    cookie->m_crushForce = 5.f;
    world.Step();
    Drag(-30.f); // force 0.3 of the strategy's 100 pixels
    EXPECT_NEAR(input->Force(), 0.3f, 1e-6f);
    input->EventInputDrag.Raise();
    ASSERT_FALSE(press->NeedHandleInput());
    // The push becomes a readable velocity once physics has stepped.
    world.Step(2);
    EXPECT_GT(body->Velocity().x, 0.f) << "pushed away from the hit";
}

TEST_F(CrushFixture, ProbeHitOnSomethingUnbreakableIsLoggedAndThePressKeepsFollowing)
{
    InputController* input = Input();
    Press* press = MakePress(input, 0.8f);
    Block(false);
    world.Step();
    // Lowers the press from 0.8 to 0.6, where the probe reaches 0.1 and already hits the plate.
    // The second drag, down to 0.5, shows that this hit did not stop the press.
    Drag(-20.f);
    input->EventInputDrag.Raise();
    Drag(-10.f);
    input->EventInputDrag.Raise();
    EXPECT_NEAR(press->GetTransform()->Position().y, 0.5f, 1e-5f);
    EXPECT_TRUE(press->NeedHandleInput());
    EXPECT_TRUE(world.Log().Contains("cannot be crushed"));
    Drag(100.f);
    input->EventInputDrag.Raise();
    EXPECT_NEAR(press->GetTransform()->Position().y, 1.5f, 1e-5f) << "still follows the finger";
}

// The shipped area, played as a player would: the ball drops in, a drag down brings the press onto
// the cookie, the wish flies before the camera and a tap on it ends the level with 2 stars.
struct CrushAreaPlay : CrushFixture
{
    engine::Camera* camera = nullptr;
    CrushTestArea* area = nullptr;
    // Negative until the done callback runs, so that it cannot be mistaken for a real result;
    // doneCount beside it tells one finish from a repeated one.
    float doneStars = -1.f;
    int doneCount = 0;
    engine::RenderTexture* frame = nullptr;

    // Returns nothing because the ASSERT macros need a void function; the results are left in the
    // members. The done listener is added before Setup, and the second that follows gives the ball
    // time to drop in and input time to become active.
    void Open()
    {
        auto* cameraObject = SceneObject::Create("Main Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetIsMain(true);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color(0.91f, 0.86f, 0.78f, 1.f));
        // The cookie's layer is included along with the paper's so that a whole cookie can catch a
        // tap aimed at the wish behind it.
        cameraObject->AddComponent<engine::PhysicsRaycaster>()->SetEventMask(1 << CookieLayer |
                                                                             1 << PaperLayer);
        SceneObject* root = engine::Templates::Instantiate("Templates/TestAreas/CrushArea");
        ASSERT_NE(root, nullptr);
        area = root->GetComponent<CrushTestArea>();
        ASSERT_NE(area, nullptr);
        // The level's camera takes the area's pose (the locator's camera rig does that in the game).
        cameraObject->GetTransform()->SetPosition(area->camView->GetTransform()->Position());
        cameraObject->GetTransform()->SetRotation(area->camView->GetTransform()->Rotation());
        camera->SetFieldOfView(60.f);
        SceneObject* model = engine::Templates::Instantiate("Templates/Models/Ball01");
        ASSERT_NE(model, nullptr);
        model->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        model->GetComponent<ModelView>()->Setup();
        area->AddOnDone(
            [this](float stars)
            {
                doneStars = stars;
                ++doneCount;
            });
        world.Step();
        area->Setup(model->GetComponent<ModelView>());
        world.StepSeconds(1.f);
        frame = engine::RenderTexture::Create(540, 960, 24);
    }
    // Pushes one event and steps one frame, so that a press and its release are never handled in
    // the same frame. A move counts as pressed, as it would during a drag.
    void Pointer(engine::DisplayEventType type, engine::Vector2 at)
    {
        engine::DisplayEvent e;
        e.type = type;
        e.position = at;
        e.pressed = type != engine::DisplayEventType::PointerUp;
        engine::DisplayEvents::Push(e);
        world.Step();
    }
    void Shot(const std::string& name)
    {
        engine::Graphics::RenderCamera(*camera, frame);
        EXPECT_TRUE(testsupport::WriteScreenshot(*frame, name));
    }
    // The parameter hides the fixture's own world inside this method. Depth is dropped, as pointer
    // events need just x and y.
    engine::Vector2 OnScreen(Vector3 world) const
    {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

TEST_F(CrushAreaPlay, DragDownCrushesTheCookieAndATapOnTheWishFinishesWithTwoStars)
{
    Open();
    Press* press = area->GetSceneObject()->GetComponentInChildren<Press>();
    ASSERT_NE(press, nullptr);
    ASSERT_TRUE(area->InputController()->IsInputActive()) << "the ball is in place";
    EXPECT_TRUE(area->Ball()->GetSceneObject()->ActiveSelf());
    const float top = press->GetTransform()->Position().y;

    // A tap on the cookie before it breaks: the whole cookie hides the wish from the pointer.
    const engine::Vector2 cookieOnScreen = OnScreen(
        area->m_crashableObject->m_wholeObject->GetTransform()->Position() + Vector3(0.f, 0.2f, -0.3f));
    Pointer(engine::DisplayEventType::PointerDown, cookieOnScreen);
    Pointer(engine::DisplayEventType::PointerUp, cookieOnScreen);
    EXPECT_EQ(doneCount, 0);

    engine::Vector2 finger(270.f, 600.f);
    Pointer(engine::DisplayEventType::PointerDown, finger);
    bool shotDown = false;
    // Stops at the crush, or after 80 moves of 14 pixels (1120 in total) so that a press that
    // never arrives fails the assertion below instead of looping forever.
    for (int i = 0; i < 80 && !area->m_isCookieCrushed; ++i)
    {
        finger.y -= 14.f;
        Pointer(engine::DisplayEventType::PointerMove, finger);
        // Takes a single picture, once the press has passed the midpoint between its starting
        // height and 0.76.
        if (!shotDown && press->GetTransform()->Position().y < (top + 0.76f) * 0.5f)
        {
            Shot("crush-press-coming-down");
            shotDown = true;
        }
    }
    ASSERT_TRUE(area->m_isCookieCrushed) << "the press reached the cookie";
    EXPECT_FALSE(area->m_crashableObject->m_wholeObject->ActiveSelf());
    Pointer(engine::DisplayEventType::PointerUp, finger);
    world.StepSeconds(0.15f);
    Shot("crush-cookie-breaking");
    EXPECT_GT(press->GetTransform()->Position().y, 0.9f) << "springing back";

    WishesRoll* wish = area->m_wishesRoll.Get();
    const Vector3 target = wish->TargetPosition();
    // Waits out the delay and the flight with 0.8 s to spare, so the position is compared at rest.
    world.StepSeconds(wish->m_delayBeforeStar + wish->m_animationTime + 0.8f);
    EXPECT_NEAR((wish->GetTransform()->Position() - target).Magnitude(), 0.f, 1e-3f);
    Shot("crush-wish-before-camera");
    EXPECT_EQ(doneCount, 0);

    const engine::Vector2 paper = OnScreen(wish->GetTransform()->Position());
    EXPECT_NEAR(paper.x, 270.f, 20.f) << "in the middle of the screen";
    Pointer(engine::DisplayEventType::PointerDown, paper);
    Pointer(engine::DisplayEventType::PointerUp, paper);
    world.Step(3);
    EXPECT_EQ(doneCount, 1);
    EXPECT_EQ(doneStars, 2.f);
    EXPECT_FALSE(area->InputController()->IsInputActive());

    // Repeats the tap at the same spot to show that the finish is reported once.
    Pointer(engine::DisplayEventType::PointerDown, paper);
    Pointer(engine::DisplayEventType::PointerUp, paper);
    world.Step(3);
    EXPECT_EQ(doneCount, 1) << "a second tap does nothing";
}

TEST_F(CrushAreaPlay, ReleaseBringsTheTutorialBackOnlyWhileTheCookieIsWhole)
{
    Open();
    area->OnInputUp();
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenId(area)));
    // Clears the tween started by the first release; otherwise the last check could find that one
    // and not tell whether the second release had added another.
    area->HideTutorial();
    area->m_crashableObject->Crush(Vector3(0.f, 0.3f, 0.f), 0.f);
    EXPECT_TRUE(area->m_isCookieCrushed);
    area->OnInputUp();
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId(area)));
}

TEST_F(CrushAreaPlay, TapOnTheWishFinishesEvenBeforeTheCrushButOnlyOnce)
{
    Open();
    // Calls the handler directly, skipping the pointer, because on screen the whole cookie would
    // block the tap.
    area->OnRollClicked();
    world.Step(2);
    EXPECT_EQ(doneCount, 1) << "the tap finishes the level even before the crush";
    EXPECT_EQ(doneStars, 2.f);
    EXPECT_TRUE(area->IsLevelEnded());
    area->OnRollClicked();
    world.Step(2);
    EXPECT_EQ(doneCount, 1);
    // The stars stay at 2 and do not add up to 4.
    EXPECT_EQ(area->TotalStars(), 2.f);
}

} // namespace
