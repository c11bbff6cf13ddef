/*
 * Throws a ball into trigger boxes and checks what each kind of target does with it: hold it, seat
 * it, break apart, play an animation, copy its look or use it as a key. TriggerTarget builds the
 * target and records its reports, the test fills in the fields of that kind, and ThrowAt with
 * StepUntil brings the contact about. The order of the report and the target's own action differs
 * between kinds, so several tests add a second listener that samples the ball or the pieces at the
 * moment of the report. Timed effects are checked by counting frames of 0.02 s.
 */
#include "TargetsTestSupport.h"

#include "crafting/targets/AnimatingTarget.h"
#include "crafting/targets/ChestTarget.h"
#include "crafting/targets/DestuctableTarget.h"
#include "crafting/targets/FreezeLevelTarget.h"
#include "crafting/targets/ReparentTarget.h"
#include "crafting/targets/SeedTarget.h"
#include "engine/content/TypeRegistry.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>

namespace
{

using targetstest::Report;

class TargetKindsTest : public targetstest::TargetsTest
{
  protected:
    /// A target whose trigger box (1 x 2 x 1) stands at `position`.
    template <typename T> T* TriggerTarget(std::string_view name, engine::Vector3 position)
    {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({1.f, 2.f, 1.f});
        // As a trigger the box notices bodies without stopping them, so whatever halts the ball in
        // these tests is the target's doing.
        box->SetIsTrigger(true);
        T* target = o->AddComponent<T>();
        Listen(*target);
        return target;
    }

    /// Throws the ball from the origin's side along +z into a target 3 units away.
    void ThrowAt(BallView& ball) { ball.Punch({0.f, 0.f, 1.f}, 8.f); }

    /// A controller with the states "Idle" and "Played", "Play" leading from the first to the second.
    static std::shared_ptr<const engine::AnimatorController> PlayController()
    {
        auto controller = std::make_shared<engine::AnimatorController>();
        // A trigger parameter rather than a bool: it is fired once, and the transition out of
        // "Idle" uses it up.
        controller->parameters.push_back({"Play", engine::AnimatorController::ParameterType::Trigger, 0.f});
        engine::AnimatorController::Layer layer;
        layer.name = "Base";
        layer.defaultState = "Idle";
        engine::AnimatorController::State idle;
        idle.name = "Idle";
        // With a single `If` condition on "Play", the layer stays in "Idle" until the trigger is
        // set. That makes IsInState a plain test of whether the target has fired it.
        idle.transitions.push_back(
            {"Played", {{"Play", engine::AnimatorController::ConditionMode::If, 0.f}}});
        engine::AnimatorController::State played;
        played.name = "Played";
        // The states are copied into the layer, and the layer into the controller below, so the
        // transition must already be in place here.
        layer.states = {idle, played};
        controller->layers.push_back(layer);
        return controller;
    }
};

TEST_F(TargetKindsTest, ATargetReportsTheFirstBallContactOnceAndIgnoresOtherBodies)
{
    auto* target = TriggerTarget<FreezeLevelTarget>("Net", {0.f, 1.f, 3.f});
    target->m_starsAmount = 1;
    // Neither value is the target's doing: the report should pass on the configured stars and
    // final flag, giving {"Net", 1, true}.
    target->m_isFinalAffected = true;
    engine::Rigidbody* rock = MakeRock({0.f, 1.f, 0.f});
    rock->SetUseGravity(false);
    // At 6 units a second, 60 frames of 0.02 s carry the rock about 7 units, right through the box
    // that spans z = 2.5 to 3.5. Gravity is off so that it stays at the box's height.
    rock->SetVelocity({0.f, 0.f, 6.f});
    world.Step(60);
    EXPECT_TRUE(reports.empty()) << "a rock is not the ball";
    EXPECT_FALSE(target->IsAffected());

    BallView* ball = MakeBall({0.f, 1.f, 0.f});
    ball->rb->SetUseGravity(false);
    ThrowAt(*ball);
    // Runs on well past the first contact, so that a repeated report would show up as a second
    // entry in the list.
    world.Step(60);
    EXPECT_EQ(reports, (std::vector<Report>{{"Net", 1.f, true}}));
    EXPECT_TRUE(target->IsAffected());
}

TEST_F(TargetKindsTest, AFreezingNetHoldsTheBallWhereItTouched)
{
    auto* net = TriggerTarget<FreezeLevelTarget>("Net", {0.f, 1.f, 3.f});
    BallView* ball = MakeBall({0.f, 1.f, 0.f});
    ball->rb->SetUseGravity(false);
    engine::Transform* parentSeen = nullptr;
    // The listener runs inside the report, so it sees the ball's parent before or after the catch,
    // depending on the order the net keeps.
    net->Cullback.Add([&](float, bool) { parentSeen = ball->GetTransform()->Parent(); });
    ThrowAt(*ball);
    ASSERT_TRUE(StepUntil([&] { return net->IsAffected(); }));
    EXPECT_EQ(parentSeen, nullptr) << "the report comes before the ball is caught";
    // The net must not move the ball, so this position is the reference for the later check that
    // it stays put.
    const engine::Vector3 caught = ball->GetTransform()->Position();
    EXPECT_EQ(ball->GetTransform()->Parent(), net->GetTransform());
    EXPECT_TRUE(ball->rb->IsKinematic());
    EXPECT_FLOAT_EQ(ball->rb->Velocity().Magnitude(), 0.f);
    // With a radius of 0.4 the ball meets the near side at z = 2.5 when its centre is near 2.1;
    // 1.5 is a loose lower bound that still rules out a return to the start.
    EXPECT_GT(caught.z, 1.5f) << "caught at the net's edge, not moved";
    world.Step(30);
    EXPECT_NEAR((ball->GetTransform()->Position() - caught).Magnitude(), 0.f, 1e-4f);
}

TEST_F(TargetKindsTest, AHoopSeatsTheBallAtItsParentBeforeItReports)
{
    auto* hoop = TriggerTarget<ReparentTarget>("Hoop", {0.f, 1.f, 3.f});
    engine::SceneObject* seat = engine::SceneObject::Create("Seat", hoop->GetTransform());
    // The seat is off the ball's path on x, y and z, so a ball that merely stopped in the hoop
    // would fail the position checks.
    seat->GetTransform()->SetPosition({0.5f, 2.f, 3.5f});
    hoop->m_targetParent = seat->GetTransform();
    hoop->m_targetEulerAngle = {0.f, 90.f, 0.f};
    BallView* ball = MakeBall({0.f, 1.f, 0.f});
    ball->rb->SetUseGravity(false);
    engine::Transform* parentSeen = nullptr;
    hoop->Cullback.Add([&](float, bool) { parentSeen = ball->GetTransform()->Parent(); });
    ThrowAt(*ball);
    ASSERT_TRUE(StepUntil([&] { return hoop->IsAffected(); }));
    // The opposite order to the freezing net: a listener on a hoop already finds the ball in its
    // final place.
    EXPECT_EQ(parentSeen, seat->GetTransform()) << "seated first, then the report";
    EXPECT_TRUE(ball->rb->IsKinematic());
    const engine::Vector3 at = ball->GetTransform()->Position();
    EXPECT_NEAR(at.x, 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, 2.f, 1e-4f);
    EXPECT_NEAR(at.z, 3.5f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform()->EulerAngles().y, 90.f, 1e-2f);
    world.Step(20);
    EXPECT_NEAR(ball->GetTransform()->Position().z, 3.5f, 1e-4f) << "it stays seated";

    // Makes the hoop its own seat, replacing the one assigned above.
    hoop->ChooseYourTransform();
    EXPECT_EQ(hoop->m_targetParent.Get(), hoop->GetTransform());
}

TEST_F(TargetKindsTest, AHoopWithoutASeatStopsTheBallWhereItIs)
{
    auto* hoop = TriggerTarget<ReparentTarget>("Hoop", {0.f, 1.f, 3.f});
    BallView* ball = MakeBall({0.f, 1.f, 0.f});
    ball->rb->SetUseGravity(false);
    ThrowAt(*ball);
    // m_targetParent is left unset here. The ball is still made kinematic, but it keeps its place
    // and stays without a parent, and the log says why.
    ASSERT_TRUE(StepUntil([&] { return hoop->IsAffected(); }));
    EXPECT_TRUE(ball->rb->IsKinematic());
    EXPECT_EQ(ball->GetTransform()->Parent(), nullptr);
    EXPECT_GT(ball->GetTransform()->Position().z, 1.5f);
    EXPECT_TRUE(world.Log().Contains("no seat for the ball"));
}

TEST_F(TargetKindsTest, ABreakableTowerStandsUntilTheBallAndThenFliesApartFromIt)
{
    // Built as content is: the fields are set before the tower is enabled.
    engine::SceneObject::BeginConstruction();
    auto* tower = TriggerTarget<DestuctableTarget>("Tower", {0.f, 1.f, 3.f});
    engine::SceneObject* pieces = engine::SceneObject::Create("Pieces", tower->GetTransform());
    std::vector<engine::Rigidbody*> bodies;
    // Block centres are at y = 0.3, 0.9 and 1.5. At 0.5 tall they leave gaps of 0.1, so a dynamic
    // tower would visibly drop.
    for (int i = 0; i < 3; ++i)
    {
        engine::SceneObject* block =
            Box("Block", {0.f, 0.3f + 0.6f * i, 3.2f}, {0.5f, 0.5f, 0.5f}, pieces->GetTransform());
        bodies.push_back(block->AddComponent<engine::Rigidbody>());
    }
    pieces->GetTransform()->GetChild(2)->GetSceneObject()->SetActive(false); // inactive pieces belong too
    tower->rigidBodiesStore = pieces;
    tower->explosionForce = 400.f;
    tower->explosionRadius = 3.f;
    engine::SceneObject::EndConstruction();
    // The blocks were created dynamic. Enabling the tower has made them kinematic, including the
    // inactive one.
    for (engine::Rigidbody* body : bodies)
        EXPECT_TRUE(body->IsKinematic());
    world.Step(20);
    EXPECT_NEAR(bodies[1]->Position().y, 0.9f, 1e-4f) << "a kinematic tower does not fall";

    BallView* ball = MakeBall({0.f, 1.f, 0.f});
    ball->rb->SetUseGravity(false);
    bool kinematicAtReport = false;
    // Still kinematic during the report means the pieces are released after the listeners have
    // run, the reverse of a face, which bursts first.
    tower->Cullback.Add([&](float, bool) { kinematicAtReport = bodies[0]->IsKinematic(); });
    ThrowAt(*ball);
    ASSERT_TRUE(StepUntil([&] { return tower->IsAffected(); }));
    EXPECT_TRUE(kinematicAtReport) << "the report comes first, then the explosion";
    for (engine::Rigidbody* body : bodies)
        EXPECT_FALSE(body->IsKinematic());
    world.Step(5);
    // The lowest block is measured because it is active. It started at z = 3.2 and the ball comes
    // from smaller z, so the push must raise its z.
    EXPECT_GT(bodies[0]->Velocity().Magnitude(), 1.f) << "pushed away from the ball";
    EXPECT_GT(bodies[0]->Position().z, 3.2f);
    EXPECT_EQ(reports, (std::vector<Report>{{"Tower", 1.f, false}}));
}

TEST_F(TargetKindsTest, AnAnimatingTargetPlaysAfterItsDelayAndNotOnceItIsGone)
{
    // Both rounds share one setup; the second removes the target while its delay is still running,
    // and the animation must then not play.
    for (const bool destroyFirst : {false, true})
    {
        SCOPED_TRACE(destroyFirst);
        auto* target = TriggerTarget<AnimatingTarget>("Bell", {0.f, 1.f, 3.f});
        auto* animator = target->GetSceneObject()->AddComponent<engine::Animator>();
        animator->SetController(PlayController());
        target->m_animator = animator;
        target->m_delayBeforeAnimation = 1.f;
        BallView* ball = MakeBall({0.f, 1.f, 0.f});
        ball->rb->SetUseGravity(false);
        ThrowAt(*ball);
        ASSERT_TRUE(StepUntil([&] { return target->IsAffected(); }));
        // Short of the 1 s delay, so the animator must still be idle. The 20 frames further down
        // bring the total to at least 1.2 s.
        world.Step(40); // 0.8 s
        EXPECT_TRUE(animator->IsInState("Idle"));
        // Fetched before the target is destroyed, because the object is still needed for the
        // cleanup and can't be reached through a dead component.
        engine::SceneObject* object = target->GetSceneObject();
        if (destroyFirst)
        {
            // Destroys the component but not its object, so the animator lives on and can show
            // that nothing triggered it.
            engine::Object::Destroy(target);
            world.Step();
        }
        world.Step(20);
        EXPECT_EQ(animator->IsInState("Played"), !destroyFirst);
        // The next round uses the same positions, so the old target and ball have to be gone
        // before it starts.
        engine::Object::Destroy(object);
        engine::Object::Destroy(ball->GetSceneObject());
        world.Step();
    }
}

TEST_F(TargetKindsTest, ASeedPodsFruitTakesTheBallsLookAndTheBallIsGone)
{
    auto* pod = TriggerTarget<SeedTarget>("Pod", {0.f, 1.f, 3.f});
    engine::SceneObject* fruit = engine::SceneObject::Create("Fruit", pod->GetTransform());
    pod->m_fruitMeshFilter = fruit->AddComponent<engine::MeshFilter>();
    // The fruit starts with a box mesh, which makes the change to the ball's sphere visible.
    pod->m_fruitMeshFilter->SetSharedMesh(engine::MeshShapes::Box());
    pod->m_fruitRender = fruit->AddComponent<engine::MeshRenderer>();
    auto* animator = pod->GetSceneObject()->AddComponent<engine::Animator>();
    animator->SetController(PlayController());
    pod->m_animator = animator;
    pod->m_delayBeforeAnimation = 0.5f;

    BallView* ball = MakeBall({0.f, 1.f, 0.f});
    ball->rb->SetUseGravity(false);
    // A property block overrides values for one renderer without touching the shared material, so
    // the fruit must take over the block as well as the material to look the same.
    ball->materialPropertyBlock.SetFloat("_Work", 0.5f);
    ball->meshRenderer->SetPropertyBlock(ball->materialPropertyBlock);
    ThrowAt(*ball);
    ASSERT_TRUE(StepUntil([&] { return pod->IsAffected(); }));
    EXPECT_EQ(pod->m_fruitMeshFilter->SharedMesh(), ball->meshFilter->SharedMesh());
    EXPECT_EQ(pod->m_fruitRender->SharedMaterial(), ball->meshRenderer->SharedMaterial());
    EXPECT_FLOAT_EQ(pod->m_fruitRender->PropertyBlock().GetFloat("_Work"), 0.5f);
    // The ball is switched off, not destroyed, which is why its mesh and material can still be
    // compared above.
    EXPECT_FALSE(ball->GetSceneObject()->ActiveSelf());
    // 30 frames are 0.6 s, just past the 0.5 s delay.
    world.Step(30);
    EXPECT_TRUE(animator->IsInState("Played"));
    EXPECT_EQ(reports, (std::vector<Report>{{"Pod", 1.f, false}}));
}

TEST_F(TargetKindsTest, AChestTakesTheBallAsItsKeyAndItsOpeningLetsTheCoinsFly)
{
    auto* chest = TriggerTarget<ChestTarget>("Chest", {0.f, 1.f, 3.f});
    engine::SceneObject* lock = engine::SceneObject::Create("Lock", chest->GetTransform());
    lock->GetTransform()->SetPosition({0.f, 1.2f, 2.4f});
    engine::SceneObject* coins = engine::SceneObject::Create("Coins", chest->GetTransform());
    // The coins start hidden, so their becoming active can be pinned to the call further down.
    coins->SetActive(false);
    chest->m_keyParent = lock->GetTransform();
    chest->m_coinsParticle = coins;
    chest->m_eulerAngle = {90.f, 0.f, 0.f};
    auto* animator = chest->GetSceneObject()->AddComponent<engine::Animator>();
    animator->SetController(PlayController());
    chest->m_animator = animator;
    // A value other than 1 shows that the report carries the configured stars: {"Chest", 2,
    // false}.
    chest->m_starsAmount = 2;

    BallView* ball = MakeBall({0.f, 1.f, 0.f});
    ball->rb->SetUseGravity(false);
    ThrowAt(*ball);
    ASSERT_TRUE(StepUntil([&] { return chest->IsAffected(); }));
    EXPECT_EQ(ball->GetTransform()->Parent(), lock->GetTransform());
    EXPECT_NEAR(ball->GetTransform()->Position().z, 2.4f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform()->EulerAngles().x, 90.f, 1e-2f);
    world.Step(60);
    EXPECT_TRUE(animator->IsInState("Played"));
    EXPECT_FALSE(coins->ActiveSelf()) << "the coins wait for the opening animation";
    // The controller built here has no clip that could call OnChestOpened, so the test invokes it
    // by name through the type registry. That depends on the fixture having registered the game's
    // types.
    engine::TypeRegistry::Invoke(*chest, "OnChestOpened");
    EXPECT_TRUE(coins->ActiveSelf());
    EXPECT_EQ(reports, (std::vector<Report>{{"Chest", 2.f, false}}));
}

} // namespace
