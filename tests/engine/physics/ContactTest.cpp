#include "PhysicsFixture.h"

#include "engine/core/Text.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::physicstest
{
namespace
{
using ContactTest = PhysicsTest;

// Records every contact callback as "<own object> <event> <other object>".
class Recorder : public Component, public ICollisionListener, public ITriggerListener
{
  public:
    std::vector<std::string>* log = nullptr;
    std::vector<Collision> enters;

    void OnCollisionEnter(const Collision& c) override
    {
        Add("CollisionEnter", c.collider);
        enters.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider); }
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", &other); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", &other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", &other); }

  private:
    void Add(const char* what, Collider* other)
    {
        log->push_back(
            Format("{0} {1} {2}", GetSceneObject()->Name(), what, other->GetSceneObject()->Name()));
    }
};

// Collapses runs of identical lines into "line xN" so long stays read as one entry.
std::vector<std::string> Runs(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size();)
    {
        size_t j = i;
        while (j < lines.size() && lines[j] == lines[i])
            ++j;
        out.push_back(j - i > 1 ? Format("{0} x{1}", lines[i], static_cast<int>(j - i)) : lines[i]);
        i = j;
    }
    return out;
}

TEST_F(ContactTest, CollisionCallbacksInOrderWithTheirData)
{
    std::vector<std::string> log;
    SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = Ball("Ball", {0, 0.6f, 0});
    floor->AddComponent<Recorder>()->log = &log;
    auto* ballRecorder = ball->GetSceneObject()->AddComponent<Recorder>();
    ballRecorder->log = &log;

    world.Step(12); // falls 0.1 m and lands
    ASSERT_FALSE(ballRecorder->enters.empty());
    const Collision& landing = ballRecorder->enters.front();
    EXPECT_EQ(landing.collider, floor->GetComponent<BoxCollider>());
    EXPECT_EQ(landing.rigidbody, nullptr);
    EXPECT_EQ(landing.sceneObject, floor);
    ASSERT_FALSE(landing.contacts.empty());
    EXPECT_EQ(landing.contacts[0].normal, Vector3(0, 1, 0));
    EXPECT_NEAR(landing.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_EQ(landing.contacts[0].thisCollider, ball->GetSceneObject()->GetComponent<SphereCollider>());
    EXPECT_LT(landing.relativeVelocity.y, -0.5f);
    EXPECT_GT(landing.impulse.y, 0.0f);

    ball->GetTransform()->SetPosition({0, 5, 0}); // lifted away: the contact ends
    world.Step(2);
    const auto runs = Runs(log);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0], "Floor CollisionEnter Ball");
    EXPECT_EQ(runs[1], "Ball CollisionEnter Floor");
    EXPECT_EQ(runs[runs.size() - 2], "Floor CollisionExit Ball");
    EXPECT_EQ(runs.back(), "Ball CollisionExit Floor");
    for (size_t i = 2; i + 2 < runs.size(); ++i)
        EXPECT_NE(runs[i].find("CollisionStay"), std::string::npos) << runs[i];
}

TEST_F(ContactTest, TriggerCallbacksInOrder)
{
    std::vector<std::string> log;
    SceneObject* zone = Box("Zone", {0, 0, 0}, {2, 0.5f, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<Recorder>()->log = &log;
    Rigidbody* ball = Ball("Ball", {0, 1, 0}, 0.1f);
    ball->GetSceneObject()->AddComponent<Recorder>()->log = &log;
    ball->SetUseGravity(false);
    ball->SetVelocity({0, -5, 0}); // 0.1 m a step: through the 0.5 m zone in a few steps
    world.Step(20);
    const std::vector<std::string> expected = {
        "Zone TriggerEnter Ball", "Ball TriggerEnter Zone", "Zone TriggerStay Ball", "Ball TriggerStay Zone",
        "Zone TriggerStay Ball",  "Ball TriggerStay Zone",  "Zone TriggerStay Ball", "Ball TriggerStay Zone",
        "Zone TriggerStay Ball",  "Ball TriggerStay Zone",  "Zone TriggerStay Ball", "Ball TriggerStay Zone",
        "Zone TriggerStay Ball",  "Ball TriggerStay Zone",  "Zone TriggerExit Ball", "Ball TriggerExit Zone"};
    EXPECT_EQ(log, expected);
    EXPECT_NEAR(ball->Velocity().y, -5.0f, 1e-4f); // triggers do not push
}

// A kinematic body carried to each position in turn; after every step the test reads whether the
// trigger and the body overlap, from the trigger's enter and exit callbacks.
class OverlapProbe : public Component, public ITriggerListener
{
  public:
    void OnTriggerEnter(Collider& other) override
    {
        ++enters;
        inside = true;
        last = other.GetSceneObject()->Name();
    }
    void OnTriggerExit(Collider&) override
    {
        ++exits;
        inside = false;
    }
    bool inside = false;
    int enters = 0;
    int exits = 0;
    std::string last;
};

TEST_F(ContactTest, TriggerAgainstATriangleMeshTouchesItsSurfaceOnly)
{
    struct Row
    {
        const char* name;
        bool meshIsTrigger; // else the box is the trigger and the mesh rides on the moving body
        Vector3 boxSize;    // the other side: a box when the mesh is carried, else the carried probe
        std::vector<std::pair<float, bool>> steps; // x of the moving side, overlapping after that step
    };
    const Row rows[] = {
        // A box trigger round a carried mesh ball (the wire cage round its ball): inside all along.
        {"BoxRoundMesh",
         false,
         {1.2f, 1.0f, 1.0f},
         {{5, false}, {0, true}, {0.1f, true}, {0.25f, true}, {0.9f, true}, {1.5f, false}, {0, true}}},
        // A mesh ball as the trigger, a small box carried through it: only its shell counts, and the
        // hollow inside is not kept as touching by the contact last seen on the shell.
        {"ProbeThroughMesh",
         true,
         {0.2f, 0.2f, 0.2f},
         {{-2, false},
          {-1.05f, true},
          {-0.97f, true},
          {-0.5f, false},
          {0, false},
          {0.96f, true},
          {2, false}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        testing::World fresh(50);
        Physics::Reset();
        fresh.MakeScene();
        SceneObject* still = SceneObject::Create("Still");
        SceneObject* moving = SceneObject::Create("Moving");
        moving->AddComponent<Rigidbody>()->SetIsKinematic(true);
        SceneObject* meshSide = row.meshIsTrigger ? still : moving;
        SceneObject* boxSide = row.meshIsTrigger ? moving : still;
        auto* mesh = meshSide->AddComponent<MeshCollider>();
        mesh->SetSharedMesh(MeshShapes::Sphere(row.meshIsTrigger ? 1.0f : 0.4f));
        auto* box = boxSide->AddComponent<BoxCollider>();
        box->SetSize(row.boxSize);
        (row.meshIsTrigger ? static_cast<Collider*>(mesh) : box)->SetIsTrigger(true);
        auto* probe = still->AddComponent<OverlapProbe>();
        int step = 0;
        for (const auto& [x, overlapping] : row.steps)
        {
            moving->GetTransform()->SetPosition({x, 0, 0});
            fresh.Step(1);
            EXPECT_EQ(probe->inside, overlapping) << "step " << step << " at x " << x;
            ++step;
        }
        int changes = 0;
        bool was = false;
        for (const auto& s : row.steps)
        {
            changes += s.second != was;
            was = s.second;
        }
        EXPECT_EQ(probe->enters + probe->exits, changes);
    }
}

TEST_F(ContactTest, TriggerNamesTheMeshChildOfABodyItTouches)
{
    // The sphere comes first among the body's colliders, the mesh second; the trigger covers the mesh.
    SceneObject* body = SceneObject::Create("Body");
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject* sphere = SceneObject::Create("SphereChild");
    sphere->GetTransform()->SetParent(body->GetTransform());
    sphere->GetTransform()->SetPosition({-1, 0, 0});
    sphere->AddComponent<SphereCollider>()->SetRadius(0.2f);
    SceneObject* mesh = SceneObject::Create("MeshChild");
    mesh->GetTransform()->SetParent(body->GetTransform());
    mesh->GetTransform()->SetPosition({1, 0, 0});
    mesh->AddComponent<MeshCollider>()->SetSharedMesh(MeshShapes::Sphere(0.3f));
    SceneObject* zone = Box("Zone", {1, 0, 0}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* probe = zone->AddComponent<OverlapProbe>();
    world.Step(3);
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(probe->last, "MeshChild");
    body->GetTransform()->SetPosition({2, 0, 0}); // now the sphere child is inside and the mesh is out
    world.Step(1);
    EXPECT_EQ(probe->enters, 2);
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(probe->last, "SphereChild");
}

// A ball landing on the mesh child of a body touches that child, whichever triangle it hits, and
// bounces by the child's material.
TEST_F(ContactTest, CollisionNamesTheMeshChildOfABodyAndUsesItsMaterial)
{
    SceneObject* body = SceneObject::Create("Body");
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject* sphere = SceneObject::Create("SphereChild");
    sphere->GetTransform()->SetParent(body->GetTransform());
    sphere->GetTransform()->SetPosition({-3, 0, 0});
    sphere->AddComponent<SphereCollider>()->SetRadius(0.2f);
    SceneObject* mesh = SceneObject::Create("MeshChild");
    mesh->GetTransform()->SetParent(body->GetTransform());
    mesh->GetTransform()->SetPosition({1, 0, 0});
    auto* meshCollider = mesh->AddComponent<MeshCollider>();
    meshCollider->SetSharedMesh(MeshShapes::Sphere(1.0f));
    PhysicsMaterial bouncy;
    bouncy.bounciness = 1.0f;
    meshCollider->SetMaterial(bouncy);
    std::vector<std::string> log;
    Rigidbody* ball = Ball("Ball", {1.05f, 1.6f, 0.05f}, 0.1f);
    ball->GetSceneObject()->GetComponent<SphereCollider>()->SetMaterial(bouncy);
    auto* recorder = ball->GetSceneObject()->AddComponent<Recorder>();
    recorder->log = &log;
    float fastestUp = 0.0f;
    for (int i = 0; i < 40 && fastestUp <= 0.0f; ++i)
    {
        world.Step(1);
        if (!recorder->enters.empty())
            fastestUp = std::max(fastestUp, ball->Velocity().y);
    }
    ASSERT_FALSE(recorder->enters.empty());
    EXPECT_EQ(recorder->enters.front().collider, meshCollider);
    EXPECT_EQ(log.front(), "Ball CollisionEnter MeshChild");
    // Fully elastic on both sides: the ball leaves about as fast as it came (3.1 m/s); the sphere
    // child's dead material would halve the bounce.
    EXPECT_GT(fastestUp, 2.4f);
}

TEST_F(ContactTest, SleepingBodyStaysInsideItsTriggerWithoutStayCallbacks)
{
    std::vector<std::string> log;
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject* zone = Box("Zone", {0, 0.5f, 0}, {2, 1, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<Recorder>()->log = &log;
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    world.Step(200);
    ASSERT_TRUE(ball->IsSleeping());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Zone TriggerEnter Ball");
    log.clear();
    world.Step(5); // asleep: still inside, but no stays and no exit
    EXPECT_TRUE(log.empty()) << Runs(log).front();
    ball->WakeUp();
    world.Step(1);
    EXPECT_EQ(log, std::vector<std::string>{"Zone TriggerStay Ball"});
    log.clear();
    ball->GetTransform()->SetPosition({0, 5, 0});
    world.Step(1);
    EXPECT_EQ(log, std::vector<std::string>{"Zone TriggerExit Ball"});
}

TEST_F(ContactTest, IgnoredLayerPairPassesThrough)
{
    struct Row
    {
        bool ignore;
        bool fallsThrough;
    };
    for (const Row row : {Row{false, false}, Row{true, true}})
    {
        testing::World fresh(50);
        Physics::Reset();
        fresh.MakeScene();
        Physics::IgnoreLayerCollision(8, 9, row.ignore);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), row.ignore);
        Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, 9);
        Rigidbody* ball = Ball("Ball", {0, 1, 0}, 0.5f, 8);
        fresh.Step(60);
        EXPECT_EQ(ball->GetTransform()->Position().y < -1.0f, row.fallsThrough) << row.ignore;
    }
}

} // namespace
} // namespace engine::physicstest
