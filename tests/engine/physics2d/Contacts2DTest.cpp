#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
// Writes every 2D notice of its object as "<kind> <other object>".
class Recorder2D : public Component, public ICollision2DListener, public ITrigger2DListener
{
  public:
    std::vector<std::string> lines;
    std::vector<Collision2D> collisions;
    void OnCollisionEnter2D(const Collision2D& c) override { Add("enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("exit", c); }
    void OnTriggerEnter2D(Collider2D& o) override { lines.push_back("tenter " + o.GetSceneObject()->Name()); }
    void OnTriggerStay2D(Collider2D& o) override { lines.push_back("tstay " + o.GetSceneObject()->Name()); }
    void OnTriggerExit2D(Collider2D& o) override { lines.push_back("texit " + o.GetSceneObject()->Name()); }

  private:
    void Add(const char* kind, const Collision2D& c)
    {
        lines.push_back(std::string(kind) + " " + c.sceneObject->Name());
        collisions.push_back(c);
    }
};

struct Contacts2DTest : ::testing::Test
{
    // 50 frames a second: one physics step per frame.
    engine::testing::World world{50};
    void SetUp() override
    {
        world.MakeScene();
        world.Step(); // the first frame covers no time, so no physics step
    }

    static BoxCollider2D* Box(const char* name, Vector2 at, Vector2 size = {2, 2})
    {
        SceneObject* go = SceneObject::Create(name);
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
};
} // namespace

TEST_F(Contacts2DTest, OverlapsGiveEnterStayExitWithAContactRecord)
{
    BoxCollider2D* a = Box("a", {0, 0});
    BoxCollider2D* b = Box("b", {5, 0.5f});
    auto* ra = a->GetSceneObject()->AddComponent<Recorder2D>();
    auto* rb = b->GetSceneObject()->AddComponent<Recorder2D>();
    world.Step(2);
    EXPECT_TRUE(ra->lines.empty());

    b->GetTransform()->SetPosition({1.5f, 0.5f, 0}); // overlap 0.5 across, 1.5 up and down
    world.Step();
    ASSERT_EQ(ra->lines, std::vector<std::string>{"enter b"});
    ASSERT_EQ(rb->lines, std::vector<std::string>{"enter a"});
    const Collision2D& seenByA = ra->collisions.back();
    EXPECT_EQ(seenByA.collider, b);
    EXPECT_EQ(seenByA.otherCollider, a);
    ASSERT_EQ(seenByA.contacts.size(), 1u);
    EXPECT_EQ(seenByA.contacts[0].normal, Vector2(-1, 0)); // from b towards a
    EXPECT_FLOAT_EQ(seenByA.contacts[0].separation, -0.5f);
    EXPECT_EQ(seenByA.contacts[0].point, Vector2(0.75f, 0.25f));
    EXPECT_EQ(rb->collisions.back().contacts[0].normal, Vector2(1, 0));

    world.Step(2);
    EXPECT_EQ(ra->lines, (std::vector<std::string>{"enter b", "stay b", "stay b"}));

    b->GetTransform()->SetPosition({2.f, 0.5f, 0}); // edges touching do not overlap
    world.Step();
    EXPECT_EQ(ra->lines.back(), "exit b");
    EXPECT_TRUE(ra->collisions.back().contacts.empty());
    world.Step();
    EXPECT_EQ(ra->lines.size(), 4u);
}

TEST_F(Contacts2DTest, TriggersLayersSameObjectAndDisabledColliders)
{
    BoxCollider2D* a = Box("a", {0, 0});
    BoxCollider2D* t = Box("t", {1, 0});
    t->SetIsTrigger(true);
    auto* ra = a->GetSceneObject()->AddComponent<Recorder2D>();
    // A second collider on a's own object, away from t, never pairs with the first.
    a->GetSceneObject()->AddComponent<BoxCollider2D>()->SetOffset({-10, 0});
    world.Step(2);
    EXPECT_EQ(ra->lines, (std::vector<std::string>{"tenter t", "tstay t"}));

    // Disabling a collider closes its pairs with an exit.
    t->SetEnabled(false);
    world.Step();
    EXPECT_EQ(ra->lines.back(), "texit t");

    // Ignored layers pair no more.
    ra->lines.clear();
    t->GetSceneObject()->SetLayer(8);
    Physics2D::IgnoreLayerCollision(0, 8);
    t->SetEnabled(true);
    world.Step(2);
    EXPECT_TRUE(ra->lines.empty());
}

TEST_F(Contacts2DTest, ADestroyedColliderEndsItsPairsWithoutNotices)
{
    BoxCollider2D* a = Box("a", {0, 0});
    BoxCollider2D* b = Box("b", {1, 0});
    auto* ra = a->GetSceneObject()->AddComponent<Recorder2D>();
    world.Step();
    ASSERT_EQ(ra->lines.size(), 1u);
    Object::Destroy(b->GetSceneObject()); // gone at the end of the next frame, after its stay
    world.Step(3);
    // The pair ends without a notice that would hand out a dangling collider.
    EXPECT_EQ(ra->lines, (std::vector<std::string>{"enter b", "stay b"}));
}
