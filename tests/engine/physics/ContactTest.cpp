#include "PhysicsFixture.h"

#include "engine/core/Text.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"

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
