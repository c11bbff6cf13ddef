/*
 * Covers a vase that bursts when the ball enters its trigger, a spawner that sends in walkers at
 * random intervals, and a debug tool that pushes the body under the pointer. The vase tests share
 * the `pieces` list filled by MakeVase and read the bodies' kinematic state and speed. The crowd
 * test bounds the random results instead of fixing them, and the pusher test feeds pointer events
 * through the display queue. That last test also changes global screen, event and UI state, and
 * clears the events and UI before it ends.
 */
#include "TargetsTestSupport.h"

#include "crafting/targets/SPAWNER.h"
#include "crafting/targets/TestForce.h"
#include "crafting/targets/VaseView.h"
#include "engine/content/Resources.h"
#include "engine/motion/AnimationAssets.h"
#include "engine/motion/Animator.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <map>

namespace
{

class VaseAndCrowdTest : public targetstest::TargetsTest
{
  protected:
    /// A vase of three pieces on a stand 3 units ahead, with a trigger around it.
    VaseView* MakeVase()
    {
        // Construction mode holds back enabling until EndConstruction, so the vase finds its store
        // and explosion values already set when it wakes.
        engine::SceneObject::BeginConstruction();
        engine::SceneObject* o = engine::SceneObject::Create("Vase");
        o->GetTransform()->SetPosition({0.f, 1.5f, 3.f});
        auto* trigger = o->AddComponent<engine::BoxCollider>();
        trigger->SetSize({1.2f, 1.2f, 1.2f});
        trigger->SetIsTrigger(true);
        VaseView* vase = o->AddComponent<VaseView>();
        engine::SceneObject* store = engine::SceneObject::Create("Pieces", o->GetTransform());
        // Pieces stand at x = -0.3, 0 and 0.3. Being 0.25 wide, they leave gaps of 0.05 and do not
        // press on each other when released.
        for (int i = 0; i < 3; ++i)
        {
            engine::SceneObject* piece =
                Box("Piece", {-0.3f + 0.3f * i, 1.5f, 3.f}, {0.25f, 0.6f, 0.25f}, store->GetTransform());
            auto* body = piece->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            body->SetMass(0.1f);
            pieces.push_back(body);
        }
        // The stand's top is at 0.55 + 0.55 = 1.1 and the pieces' undersides are at 1.5 - 0.3 =
        // 1.2, so the two do not overlap.
        Box("Stand", {0.f, 0.55f, 3.f}, {1.f, 1.1f, 1.f});
        vase->rigidBodiesStore = store;
        vase->explosionForce = 200.f;
        vase->explosionRadius = 0.f; // full strength at any distance
        engine::SceneObject::EndConstruction();
        return vase;
    }

    // Bodies of the pieces in creation order, appended by MakeVase. Each test gets a new fixture,
    // so the list starts empty.
    std::vector<engine::Rigidbody*> pieces;
};

TEST_F(VaseAndCrowdTest, OnlyTheBallBreaksTheVase)
{
    VaseView* vase = MakeVase();
    engine::Rigidbody* rock = MakeRock({0.f, 1.5f, 0.f});
    rock->SetUseGravity(false);
    // 40 frames at 6 units a second allow 4.8 units of travel, enough to reach the trigger, whose
    // near side is at z = 2.4.
    rock->SetVelocity({0.f, 0.f, 6.f});
    world.Step(40);
    EXPECT_FALSE(vase->Exploded());
    // Takes the rock out of the way, so that the ball alone can account for what happens next.
    engine::Object::Destroy(rock->GetSceneObject());
    for (engine::Rigidbody* piece : pieces)
        EXPECT_TRUE(piece->IsKinematic());

    BallView* ball = MakeBall({0.f, 1.5f, 0.f});
    ball->rb->SetUseGravity(false);
    ball->Punch({0.f, 0.f, 1.f}, 8.f);
    ASSERT_TRUE(StepUntil([&] { return vase->Exploded(); }));
    for (engine::Rigidbody* piece : pieces)
        EXPECT_FALSE(piece->IsKinematic());
    world.Step(3);
    for (engine::Rigidbody* piece : pieces)
        EXPECT_GT(piece->Velocity().Magnitude(), 1.f);
}

TEST_F(VaseAndCrowdTest, EveryEntryOfTheBallPushesThePiecesAgain)
{
    VaseView* vase = MakeVase();
    BallView* ball = MakeBall({0.f, 1.5f, 0.f});
    ball->rb->SetUseGravity(false);
    ball->Punch({0.f, 0.f, 1.f}, 8.f);
    ASSERT_TRUE(StepUntil([&] { return vase->Exploded(); }));
    // Out of the trigger and back in: the pieces get a second push.
    ball->rb->SetVelocity(engine::Vector3::Zero());
    // Back at z = 0 the ball is clear of the trigger, and the steps that follow let the physics
    // notice that it has left. Without that the second throw would not count as a new entry.
    ball->GetTransform()->SetPosition({0.f, 1.5f, 0.f});
    world.Step(5);
    // Stops the pieces and turns gravity off, so speed measured after the second throw can't be
    // left over from the first burst or come from falling.
    for (engine::Rigidbody* piece : pieces)
    {
        piece->SetUseGravity(false);
        piece->SetVelocity(engine::Vector3::Zero());
        piece->SetAngularVelocity(engine::Vector3::Zero());
    }
    world.Step();
    float before = 0.f;
    for (engine::Rigidbody* piece : pieces)
        before += piece->Velocity().Magnitude();
    EXPECT_LT(before, 0.1f);
    ball->Punch({0.f, 0.f, 1.f}, 8.f);
    // 25 frames are 0.5 s, time for the ball to cover the 2 units to the trigger. Scattered pieces
    // still get the full push because the explosion radius is 0.
    world.Step(25);
    float speed = 0.f;
    for (engine::Rigidbody* piece : pieces)
        speed += piece->Velocity().Magnitude();
    EXPECT_GT(speed, 1.f);
    EXPECT_TRUE(vase->Exploded());
}

TEST_F(VaseAndCrowdTest, TheCrowdWalksInEveryOneToThreeSecondsWithItsHalfsController)
{
    engine::SceneObject::BeginConstruction();
    engine::SceneObject* o = engine::SceneObject::Create("Crowd");
    o->GetTransform()->SetPosition({2.f, 0.f, 10.f});
    // A turn of -90 degrees about y points the spawner's forward along -x and its right along +z,
    // so an offset along the wrong axis would show up in x.
    o->GetTransform()->SetEulerAngles({0.f, -90.f, 0.f});
    auto* spawner = o->AddComponent<SPAWNER>();
    // An odd number of characters tests the rounding of the half: index 0 is below 3 / 2 = 1 and
    // gets F_anim, while 1 and 2 get M_anim.
    spawner->characters = {engine::TemplateRef("Templates/Targets/CrowdWoman"),
                           engine::TemplateRef("Templates/Targets/CrowdMan"),
                           engine::TemplateRef("Templates/Targets/CrowdMan")};
    spawner->F_anim =
        engine::Resources::Load<engine::AnimatorControllerAsset>("Targets/Animations/CrowdWalkF");
    spawner->M_anim =
        engine::Resources::Load<engine::AnimatorControllerAsset>("Targets/Animations/CrowdWalkM");
    spawner->deviation = 10.f;
    engine::SceneObject::EndConstruction();
    ASSERT_NE(spawner->F_anim.Get(), nullptr);
    ASSERT_NE(spawner->M_anim.Get(), nullptr);
    EXPECT_EQ(spawner->ControllerFor(0), spawner->F_anim.Get());
    EXPECT_EQ(spawner->ControllerFor(1), spawner->M_anim.Get())
        << "3 / 2 = 1: only the first is in the first half";
    EXPECT_EQ(spawner->ControllerFor(2), spawner->M_anim.Get());

    world.Step(); // timeCounter 0 is not above randomTime 0
    EXPECT_EQ(o->GetTransform()->ChildCount(), 0u);
    ASSERT_TRUE(StepUntil([&] { return o->GetTransform()->ChildCount() == 1u; }, 3))
        << "the first walks in at once";
    EXPECT_GE(spawner->randomTime, 1.f);
    EXPECT_LE(spawner->randomTime, 3.f);
    // Equal to its own floor means a whole number, so the wait is 1, 2 or 3 seconds.
    EXPECT_EQ(spawner->randomTime, std::floor(spawner->randomTime));

    world.StepSeconds(30.f);
    // Waits of 3 s give 30 / 3 = 10 more walkers and waits of 1 s give 30, besides the first. The
    // bounds of 10 and 32 leave a little room for frame timing.
    const size_t count = o->GetTransform()->ChildCount();
    EXPECT_GE(count, 10u) << "at most 3 s apart";
    EXPECT_LE(count, 32u) << "at least 1 s apart";
    for (size_t i = 0; i < count; ++i)
    {
        const engine::Transform* walker = o->GetTransform()->GetChild(i);
        const engine::Vector3 offset = walker->Position() - o->GetTransform()->Position();
        // The spawner's right axis is world +z here: walkers stand along it, within one unit.
        EXPECT_NEAR(offset.x, 0.f, 1e-3f);
        EXPECT_LE(std::fabs(offset.z), 1.0001f);
        // The angle between the two forward directions has no sign, so one upper bound covers
        // turns to either side. The extra 0.01 absorbs rounding.
        const float turn = engine::Vector3::Angle(walker->Forward(), o->GetTransform()->Forward());
        EXPECT_LE(turn, 10.01f);
        const auto* animator = walker->GetSceneObject()->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // The walker's name tells which template it came from, and so which controller it must
        // have.
        const bool woman = walker->GetSceneObject()->Name() == "CrowdWoman";
        EXPECT_EQ(animator->Controller(), (woman ? spawner->F_anim : spawner->M_anim)->Controller());
    }
}

TEST_F(VaseAndCrowdTest, TheDebugPusherFreesAndPushesTheBodyUnderAReleasedPointer)
{
    engine::Screen::SetSize(540, 960);
    engine::UiSystem::Install();
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
    // The camera is level with the crate and 5 units behind it, so the ray through the middle of
    // the screen runs along +z into it.
    cameraObject->GetTransform()->SetPosition({0.f, 1.f, -5.f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetIsMain(true);
    engine::SceneObject::Create("Debug")->AddComponent<TestForce>()->m_force = 5.f;
    engine::SceneObject* crate = Box("Crate", {0.f, 1.f, 0.f}, {1.f, 1.f, 1.f});
    auto* body = crate->AddComponent<engine::Rigidbody>();
    // A kinematic body ignores impulses, so the later speed shows that the tool frees the body
    // before pushing it.
    body->SetIsKinematic(true);
    world.Step();

    // Half of the 540 x 960 screen set above.
    const engine::Vector2 centre{270.f, 480.f};
    engine::DisplayEvent e;
    e.type = engine::DisplayEventType::PointerDown;
    e.position = centre;
    e.pressed = true;
    engine::DisplayEvents::Push(e);
    world.Step();
    EXPECT_TRUE(body->IsKinematic()) << "a press alone does nothing";
    e.type = engine::DisplayEventType::PointerUp;
    e.pressed = false;
    engine::DisplayEvents::Push(e);
    world.Step(2);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_GT(body->Velocity().z, 4.f) << "5 along the ray, on a unit mass";
    // Events and the UI system are reached through static calls and outlive this fixture, so they
    // are reset here to keep them out of later tests.
    engine::DisplayEvents::Clear();
    engine::UiSystem::Reset();
}

} // namespace
