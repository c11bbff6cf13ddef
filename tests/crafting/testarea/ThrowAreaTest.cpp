/*
 * Follows a throw area from a single target contact to the finished throw, in three fixtures of
 * growing realism. The first reports contacts by calling the targets, to check the star sum and
 * the progress bar. The second drops a physical ball onto one target and counts its events. The
 * third opens the range template, throws the model with simulated mouse input and waits for the
 * stars handed to the done callback. Time passes only through steps and waits, so the order of
 * input, steps and checks matters.
 */
#include "TestAreaSupport.h"

#include "crafting/input/TrajectoryAim.h"
#include "crafting/testarea/DefaultArea.h"
#include "crafting/testarea/LevelTarget.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using areatest::TestAreaTest;
using engine::Vector3;

/// A target range built in code: targets of the given stars (the last one final when asked), no ball
/// physics; contacts are reported by calling the targets.
class RangeTest : public TestAreaTest
{
  protected:
    // Builds the range inside one construction scope, so the ball and the targets are in place
    // before the scope closes. The area and the fixture's `targets` list hold the same targets in
    // the same order, which lets a test hit one by its index.
    DefaultArea* MakeRange(const std::vector<int>& stars, bool lastIsFinal = false)
    {
        screenstest::Construction construction;
        engine::SceneObject* root = Make("Range", manager->GetSceneObject());
        engine::SceneObject* ballObject = Make("Ball", root);
        ball = ballObject->AddComponent<BallView>();
        ball->rb = ballObject->AddComponent<engine::Rigidbody>();
        auto* area = root->AddComponent<DefaultArea>();
        area->ballView = ball;
        // A test may build several ranges, and the pointers of the previous one must not stay in
        // the list.
        targets.clear();
        for (size_t i = 0; i < stars.size(); ++i)
        {
            auto* target = Add<LevelTarget>("Target" + std::to_string(i), root);
            target->m_starsAmount = stars[i];
            // Comparing i + 1 with the size marks only the last target and avoids size() - 1,
            // which would wrap around for an empty list.
            target->m_isFinalAffected = lastIsFinal && i + 1 == stars.size();
            area->m_levelTargets.emplace_back(target);
            targets.push_back(target);
        }
        return area;
    }

    BallView* ball = nullptr;
    std::vector<LevelTarget*> targets;
};

TEST_F(RangeTest, StarsAreTheTouchedTargetsUpToTwo)
{
    Build();
    struct Case
    {
        const char* name;
        std::vector<int> stars;
        std::vector<bool> hit;
        float expected;
    };
    // The stars of the touched targets are added and capped at 2: three hits of 1 make 3 and give
    // 2, as does one target worth 3. With {1, 2} and no hit the sum is 0.
    for (const Case& c :
         {Case{"ThreeHitsOfOne", {1, 1, 1}, {true, true, true}, 2.f},
          Case{"OneTargetOfThree", {3}, {true}, 2.f}, Case{"OneOfTwoHit", {1, 1}, {false, true}, 1.f},
          Case{"NothingHit", {1, 2}, {false, false}, 0.f}, Case{"NoTargets", {}, {}, 0.f}})
    {
        SCOPED_TRACE(c.name);
        DefaultArea* area = MakeRange(c.stars);
        for (size_t i = 0; i < c.hit.size(); ++i)
            if (c.hit[i])
                targets[i]->OnInteracted(ball);
        EXPECT_FLOAT_EQ(area->TotalStars(), c.expected);
        engine::Object::Destroy(area->GetSceneObject());
        world.Step();
    }
    // The last case has no targets, which must give 0 stars and leave this note in the log.
    EXPECT_GE(CountLog(engine::LogLevel::Info, "DefaultArea: no targets"), 1u);
}

TEST_F(RangeTest, AFinalTargetFreezesTheBarButLaterHitsStillCount)
{
    Build();
    DefaultArea* area = MakeRange({1, 1}, true);
    world.Step();
    // Set to true first, so that the check below can tell that the report cleared it.
    ball->IsInteractable = true;
    targets[1]->OnInteracted(ball); // the final one first
    EXPECT_FALSE(ball->IsInteractable) << "a report stops the ball turning along its flight";
    EXPECT_TRUE(area->m_isStarsCalculationCompleted);
    // One star out of the maximum of two fills half the bar.
    EXPECT_EQ(BarText(), "50%");
    targets[0]->OnInteracted(ball);
    EXPECT_EQ(BarText(), "50%") << "frozen by the final target";
    // A report without a ball and a second one from the same target follow the real hit; the total
    // still ends at 1 + 1 = 2.
    targets[0]->OnInteracted(nullptr);
    targets[0]->OnInteracted(ball);
    EXPECT_FLOAT_EQ(area->TotalStars(), 2.f) << "the finish reads the scene again";
}

TEST_F(RangeTest, ReportsBeforeTheFinalTargetMoveTheBar)
{
    Build();
    DefaultArea* area = MakeRange({1, 1, 2}, true);
    world.Step();
    targets[0]->OnInteracted(ball);
    EXPECT_EQ(BarText(), "50%");
    EXPECT_FALSE(area->m_isStarsCalculationCompleted);
    targets[2]->OnInteracted(ball);
    // The touched targets are worth 1 + 2 = 3, which the cap of 2 turns into a full bar. The final
    // target's own stars are counted before the bar freezes.
    EXPECT_EQ(BarText(), "100%");
    EXPECT_TRUE(area->m_isStarsCalculationCompleted);
    engine::Object::Destroy(area->GetSceneObject());
    world.Step();
    // The targets went with the range, so the stored pointers must not be used again.
    targets.clear();
}

/// Targets with real contacts: a ball of radius 0.25 with gravity dropped onto them.
class TargetContactTest : public TestAreaTest
{
  protected:
    // Drops a body from the given place. Without `carriesBall` it has the same collider and rigid
    // body but no BallView, and null is returned because there is no view to hand out.
    BallView* DropBall(Vector3 from, bool carriesBall = true)
    {
        screenstest::Construction construction;
        engine::SceneObject* object = Make("Ball");
        object->GetTransform()->SetPosition(from);
        auto* body = object->AddComponent<engine::Rigidbody>();
        // The collider sits on a child, as on a ball whose look is a child object.
        engine::SceneObject* shape = Make("Shape", object);
        shape->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        if (!carriesBall)
            return nullptr;
        auto* view = object->AddComponent<BallView>();
        view->rb = body;
        return view;
    }

    // Builds a box 2 wide and 0.5 high that is either solid or a trigger, so both kinds of contact
    // can be tested with the same listeners.
    LevelTarget* MakeTarget(Vector3 at, bool trigger)
    {
        screenstest::Construction construction;
        engine::SceneObject* object = Make(trigger ? "Hoop" : "Board");
        object->GetTransform()->SetPosition(at);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({2.f, 0.5f, 2.f});
        box->SetIsTrigger(trigger);
        auto* target = object->AddComponent<LevelTarget>();
        target->m_starsAmount = 2;
        // The listeners are added while the construction scope is still open. The start event is
        // raised when it closes, so a listener added after that would miss it.
        target->m_eventOnStart.AddListener([this] { ++starts; });
        target->m_eventBallInteracted.AddListener([this] { ++interactions; });
        target->Cullback.Add([this](float stars, bool final) { reports.emplace_back(stars, final); });
        return target;
    }

    int starts = 0;
    int interactions = 0;
    std::vector<std::pair<float, bool>> reports;
};

TEST_F(TargetContactTest, TheFirstBallContactReportsOnce)
{
    Build();
    for (const bool trigger : {false, true})
    {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        // Both rounds share the counters, so they are cleared before the new target is made; its
        // start event would otherwise be added to the old count.
        starts = interactions = 0;
        reports.clear();
        // The first target and ball are still in the scene, so the second pair is placed 10 units
        // aside to keep them from touching.
        const float x = trigger ? 10.f : 0.f;
        LevelTarget* target = MakeTarget({x, 0.f, 0.f}, trigger);
        EXPECT_EQ(starts, 1) << "raised at creation";
        // The ball's underside starts at 1.75 and the top of the box is at 0.25, a fall of 1.5
        // units that leaves time for further contacts within the wait.
        DropBall({x, 2.f, 0.f});
        Wait(1.5f); // falls, bounces on (or through) the target
        EXPECT_TRUE(target->IsAffected());
        EXPECT_EQ(interactions, 1);
        // The size is asserted first because the next lines read the first element.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_FLOAT_EQ(reports[0].first, 2.f);
        EXPECT_FALSE(reports[0].second);
    }
}

TEST_F(TargetContactTest, ContactsWithoutTheBallChangeNothing)
{
    Build();
    LevelTarget* target = MakeTarget({0.f, 0.f, 0.f}, false);
    // The same drop as in the test above, so the missing BallView is the one thing that can keep
    // the target untouched.
    DropBall({0.f, 2.f, 0.f}, false);
    Wait(1.5f);
    EXPECT_FALSE(target->IsAffected());
    EXPECT_EQ(interactions, 0);
    EXPECT_TRUE(reports.empty());
}

/// The shipped target range, with the model of the first level thrown by the mouse.
class TargetRangeTest : public TestAreaTest
{
  protected:
    // Brings the range to the point where it takes input. The model is shown and scaled before
    // Setup receives it, and the done callback is added before Setup so no result can be missed.
    // The wait outlasts the moving time by 0.1 s, after which input must be active.
    void Open()
    {
        Build();
        ModelView* m = ShowModel();
        m->SetScale(m->PerfectOkScale());
        const engine::TemplateRef range("Templates/TestAreas/TargetRange");
        area = dynamic_cast<DefaultArea*>(manager->InstantiateTestArea(&range));
        ASSERT_NE(area, nullptr);
        area->AddOnDone([this](float stars) { done.push_back(stars); });
        area->Setup(m);
        Wait(area->m_movingTime + 0.1f);
        ASSERT_TRUE(area->InputController()->IsInputActive());
    }

    /// A pull from the middle of the screen `pixels` straight down (and `sideways` to the right), held
    /// for a few frames, then released.
    void Pull(float pixels, float sideways = 0.f, bool release = true)
    {
        // Screen y grows upward, so pulling down lowers it: 250 pixels end at y = 250, and a
        // negative pull ends above the start.
        const engine::Vector2 from{270.f, 500.f};
        const engine::Vector2 to{from.x + sideways, from.y - pixels};
        Down(from);
        world.Step();
        // The pull is spread over ten moves with a step after each, so the input logic sees a drag
        // and not a single jump.
        for (int i = 1; i <= 10; ++i)
        {
            Move({from.x + (to.x - from.x) * i / 10.f, from.y + (to.y - from.y) * i / 10.f});
            world.Step();
        }
        // The button stays held here, and the test has to call Up itself.
        if (!release)
            return;
        Up(to);
        world.Step();
    }

    DefaultArea* area = nullptr;
    std::vector<float> done;
};

TEST_F(TargetRangeTest, AReleaseWithoutForceOnlyBringsTheTutorialBack)
{
    Open();
    const int opens = tutorial->opens;
    Pull(-120.f); // upward
    EXPECT_TRUE(area->Ball()->Rigidbody()->IsKinematic()) << "not thrown";
    EXPECT_FALSE(area->IsLevelEnded());
    // The two waits bracket the delay: the tutorial is still closed after 2.8 s and has opened
    // once more by 3.1 s.
    Wait(2.8f);
    EXPECT_EQ(tutorial->opens, opens);
    Wait(0.3f);
    EXPECT_EQ(tutorial->opens, opens + 1);
}

TEST_F(TargetRangeTest, AimingShowsTheDotsThenTheThrowFinishesOnce)
{
    Open();
    auto* aim = dynamic_cast<TrajectoryAim*>(area->m_aim.Get());
    ASSERT_NE(aim, nullptr);
    const int closes = tutorial->closes;
    Pull(250.f, 0.f, false);
    EXPECT_TRUE(aim->GetSceneObject()->ActiveSelf());
    EXPECT_GT(aim->ShownPoints(), 3);
    EXPECT_GT(tutorial->closes, closes) << "pulling hides the tutorial";
    // This is where the held pull ended, 500 - 250 = 250, so the release doesn't change the aim.
    Up({270.f, 250.f});
    world.Step();
    EXPECT_FALSE(aim->GetSceneObject()->ActiveSelf());
    BallView* ball = area->Ball();
    EXPECT_FALSE(ball->Rigidbody()->IsKinematic());
    EXPECT_TRUE(area->IsLevelEnded());
    // The ball flies forward, along positive z.
    EXPECT_GT(ball->Rigidbody()->Velocity().z, 1.f);

    // A second pull shows no aim and its release throws nothing.
    Pull(300.f, 0.f, false);
    EXPECT_FALSE(aim->GetSceneObject()->ActiveSelf());
    // The speed is taken just before the second release, since a second throw would show as a jump
    // in it.
    const float before = ball->Rigidbody()->Velocity().z;
    Up({270.f, 200.f});
    world.Step();
    EXPECT_NEAR(ball->Rigidbody()->Velocity().z, before, 0.5f) << "still the first flight";
    // The check falls before the finish delay runs out, and the next wait of 2 s carries on well
    // past it.
    Wait(area->m_finishDelay - 0.5f);
    EXPECT_TRUE(shelf->saved.empty()) << "the finish waits for its delay";
    Wait(2.f);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(shelf->saved.size(), 1u);
    Wait(4.f);
    EXPECT_EQ(done.size(), 1u) << "exactly once";
}

TEST_F(TargetRangeTest, AStrongStraightThrowGetsBothStarsAWeakOneFewer)
{
    struct Case
    {
        const char* name;
        float pixels;
        float minStars, maxStars;
    };
    // Equal bounds demand exactly 2 stars from the strong pull, while the weak one may give
    // anything from 0 to 1.
    for (const Case& c : {Case{"Strong", 360.f, 2.f, 2.f}, Case{"Weak", 150.f, 0.f, 1.f}})
    {
        SCOPED_TRACE(c.name);
        Open();
        Pull(c.pixels);
        Wait(area->m_finishDelay + 1.5f);
        ASSERT_EQ(done.size(), 1u);
        EXPECT_GE(done[0], c.minStars);
        EXPECT_LE(done[0], c.maxStars);
        // The scene is torn down before the next Open builds a new one, and `done` is emptied
        // because Open only adds to it.
        Clear();
        done.clear();
    }
}

} // namespace
