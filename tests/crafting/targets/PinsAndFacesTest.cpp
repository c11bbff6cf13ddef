/*
 * Drives pins that stand or fall and faces that walk and burst, using real physics steps instead
 * of calling their handlers. The helpers build a target with its collider and body and connect it
 * to the fixture's shared `reports` list; a test then moves bodies, steps the world and reads the
 * target's state. Pins settling on the floor report too, so the tests that count or index pin
 * reports let them settle and clear the list before the action under test.
 */
#include "TargetsTestSupport.h"

#include "crafting/targets/ListPinView.h"
#include "crafting/targets/PinLevelTarget.h"
#include "crafting/targets/ZoomBieView.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

namespace
{

using targetstest::Report;

class PinsAndFacesTest : public targetstest::TargetsTest
{
  protected:
    /// A pin 0.8 tall standing on the floor at (x, z): a capsule of radius 0.12 on its own body.
    PinLevelTarget* MakePin(std::string_view name, float x, float z, engine::Transform* parent = nullptr)
    {
        engine::SceneObject* o =
            parent ? engine::SceneObject::Create(name, parent) : engine::SceneObject::Create(name);
        // The object's origin is the capsule's middle, so half of the 0.8 height puts its lower
        // end right on the floor at y = 0.
        o->GetTransform()->SetPosition({x, 0.4f, z});
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.12f);
        capsule->SetHeight(0.8f);
        auto* pin = o->AddComponent<PinLevelTarget>();
        pin->rb = o->AddComponent<engine::Rigidbody>();
        pin->rb->SetMass(0.4f);
        Listen(*pin);
        return pin;
    }

    /// A face walking along -z from (x, 1, z): gravity off, upright and at its height until it bursts.
    ZoomBieView* MakeFace(std::string_view name, float x, float z, engine::Transform* parent = nullptr)
    {
        engine::SceneObject* o =
            parent ? engine::SceneObject::Create(name, parent) : engine::SceneObject::Create(name);
        o->GetTransform()->SetPosition({x, 1.f, z});
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.45f);
        auto* face = o->AddComponent<ZoomBieView>();
        face->rb = o->AddComponent<engine::Rigidbody>();
        face->rb->SetUseGravity(false);
        face->rb->SetMass(0.6f);
        // These constraints keep the walk level and are expected to be gone after the burst, which
        // TheBallBurstsAFaceBeforeItReports checks.
        face->rb->SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                                 engine::RigidbodyConstraints::FreezePositionY);
        face->moveSpeed = 0.5f;
        face->explosionForce = 300.f;
        face->explosionRadius = 3.f;
        Listen(*face);
        return face;
    }
};

TEST_F(PinsAndFacesTest, APinStandsWhileSlowAndUpright)
{
    struct Row
    {
        const char* name;
        float tiltDegrees;
        float speed;
        bool stands;
    };
    // The rows bracket two limits: a tilt between 39 and 41 degrees and a speed between 0.15 and
    // 0.5. Passing either one alone is enough for a pin to count as fallen.
    const Row rows[] = {
        {"upright at rest", 0.f, 0.f, true},       {"leaning 39 degrees", 39.f, 0.f, true},
        {"leaning 41 degrees", 41.f, 0.f, false},  {"lying", 90.f, 0.f, false},
        {"upright but sliding", 0.f, 0.5f, false}, {"upright and barely moving", 0.f, 0.15f, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PinLevelTarget* pin = MakePin("Pin", 5.f, 5.f);
        pin->rb->SetIsKinematic(true); // the pose is the row's, not the simulation's
        world.Step();
        EXPECT_TRUE(pin->IsAffected());
        pin->GetTransform()->SetRotation(engine::Quaternion::Euler(row.tiltDegrees, 0.f, 0.f));
        // The body has to be dynamic to carry a velocity of its own, and without gravity the row's
        // tilt and speed last through the single step that follows.
        pin->rb->SetIsKinematic(false);
        pin->rb->SetUseGravity(false);
        pin->rb->SetVelocity({row.speed, 0.f, 0.f});
        world.Step();
        EXPECT_EQ(pin->IsAffected(), row.stands);
        // Each row stands its pin at the same spot, (5, 5), so the old one must leave the world
        // before the next is made.
        engine::Object::Destroy(pin->GetSceneObject());
        world.Step();
    }
}

TEST_F(PinsAndFacesTest, APinKnockedOverByAnotherPinReportsWithoutBeingTouchedByTheBall)
{
    PinLevelTarget* first = MakePin("First", 0.f, 3.f);
    // Centres 0.45 apart less two radii of 0.12 leave a gap of 0.21, which a toppling pin 0.8 tall
    // can bridge.
    PinLevelTarget* second = MakePin("Second", 0.f, 3.45f);
    world.Step(10);
    reports.clear(); // the pins settling on the floor report too
    EXPECT_TRUE(first->IsAffected() && second->IsAffected());

    // The first pin tips over onto the second; no ball is anywhere.
    first->rb->AddForceAtPosition({0.f, 0.f, 2.f},
                                  first->GetTransform()->Position() + engine::Vector3(0.f, 0.35f, 0.f),
                                  engine::ForceMode::Impulse);
    ASSERT_TRUE(StepUntil([&] { return !second->IsAffected(); }));
    world.Step(100);
    EXPECT_FALSE(first->IsAffected());
    EXPECT_FALSE(second->IsAffected()) << "no longer standing";
    // For a pin, IsAffected() tells whether it still stands, while m_isAffected records the ball's
    // touch. Both are false here, for different reasons.
    EXPECT_FALSE(second->m_isAffected) << "the ball never touched it";
    size_t secondReports = 0;
    for (const Report& r : reports)
    {
        // The comparison adds 0 or 1. The total gets a lower bound, not an exact count, because a
        // tumbling pin may report more than one contact.
        secondReports += r.target == "Second";
        EXPECT_FALSE(r.isFinal);
    }
    EXPECT_GE(secondReports, 1u);
}

TEST_F(PinsAndFacesTest, ThePinsFirstBallContactIsReportedByTheBaseAndAgainByThePin)
{
    PinLevelTarget* pin = MakePin("Pin", 0.f, 3.f);
    // The flag tells the two reports apart: the base passes it on as true, while the pin's own
    // report carries false.
    pin->m_isFinalAffected = true;
    world.Step(10);
    reports.clear();
    BallView* ball = MakeBall({0.f, 0.45f, 0.f});
    ball->Punch({0.f, 0.f, 1.f}, 6.f);
    ASSERT_TRUE(StepUntil([&] { return pin->m_isAffected; }));
    // Ends the test if there are fewer than two reports, since the next lines index them.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[0], (Report{"Pin", 1.f, true})) << "the base, with the pin's own final flag";
    EXPECT_EQ(reports[1], (Report{"Pin", 1.f, false})) << "the pin's report of the contact";
}

TEST_F(PinsAndFacesTest, AListOfPinsCountsTheStandingShare)
{
    engine::SceneObject* group = engine::SceneObject::Create("Pins");
    auto* list = group->AddComponent<ListPinView>();
    // The four pins stand at x = -3, -1, 1 and 3, far enough apart that laying one down touches no
    // other.
    std::vector<PinLevelTarget*> pins;
    for (int i = 0; i < 4; ++i)
        pins.push_back(MakePin("Pin", -3.f + 2.f * i, 8.f, group->GetTransform()));
    world.Step(10);
    EXPECT_EQ(list->PinViews().size(), 4u);
    EXPECT_FLOAT_EQ(list->PercentStandUp(), 1.f);
    pins[1]->GetTransform()->SetRotation(engine::Quaternion::Euler(90.f, 0.f, 0.f));
    world.Step();
    // One of four is down: 3 / 4 = 0.75 stand, and the other 0.25 counts as exploded.
    EXPECT_FLOAT_EQ(list->PercentStandUp(), 0.75f);
    EXPECT_FLOAT_EQ(list->PercentExploded(), 0.25f);

    // With no pins a plain division would be 0 / 0; the list has to answer as if nothing fell.
    auto* empty = engine::SceneObject::Create("Empty")->AddComponent<ListPinView>();
    EXPECT_FLOAT_EQ(empty->PercentStandUp(), 1.f) << "no pin has fallen";
    EXPECT_FLOAT_EQ(empty->PercentExploded(), 0.f);
}

TEST_F(PinsAndFacesTest, FacesWalkAlongMinusZOnThePhysicsStep)
{
    ZoomBieView* face = MakeFace("Face", 1.f, 10.f);
    world.Step();
    // The start is read after one step, then 50 steps of 0.02 s at speed 0.5 make 0.5 units. The
    // tolerance of 0.02 equals two steps of walking.
    const float startZ = face->GetTransform()->Position().z;
    world.Step(50); // one second: 50 physics steps
    const engine::Vector3 at = face->GetTransform()->Position();
    EXPECT_NEAR(startZ - at.z, 0.5f, 0.02f);
    EXPECT_NEAR(at.x, 1.f, 1e-3f);
    EXPECT_NEAR(at.y, 1.f, 1e-3f);
    EXPECT_FALSE(face->Exploded());
}

TEST_F(PinsAndFacesTest, TheBallBurstsAFaceBeforeItReports)
{
    ZoomBieView* face = MakeFace("Face", 0.f, 4.f);
    engine::SceneObject* point = engine::SceneObject::Create("Point", face->GetTransform());
    // Positions are in world space: the point lies 0.6 in front of the face and 0.5 below its
    // centre, so a blast from it drives the face up and towards +z. As a child it travels with the
    // face.
    point->GetTransform()->SetPosition({0.f, 0.5f, 3.4f});
    face->explosionPoint = point->GetTransform();
    bool explodedAtReport = false;
    // Samples the state at the moment of the report; a check after the step could not tell which
    // came first.
    face->Cullback.Add([&](float, bool) { explodedAtReport = face->Exploded(); });

    BallView* ball = MakeBall({0.f, 1.f, 0.f});
    ball->rb->SetUseGravity(false);
    ball->Punch({0.f, 0.f, 1.f}, 8.f);
    ASSERT_TRUE(StepUntil([&] { return face->Exploded(); }));
    EXPECT_TRUE(explodedAtReport);
    EXPECT_TRUE(face->rb->UseGravity());
    EXPECT_EQ(face->rb->Constraints(), engine::RigidbodyConstraints::None);
    world.Step(10);
    // A walking face would show -0.5 along z, so a positive speed ten steps later means the walk
    // has stopped as well.
    const engine::Vector3 velocity = face->rb->Velocity();
    EXPECT_GT(velocity.z, 0.5f) << "blown back, away from the explosion point, and no longer walking";
    EXPECT_EQ(reports, (std::vector<Report>{{"Face", 1.f, false}}));
}

} // namespace
