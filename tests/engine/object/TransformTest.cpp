/*
 * Checks how a transform derives its world pose from its parent and how the hierarchy reacts to
 * reparenting, reordering and rotation. Most tests share one pair: a parent that is moved, turned
 * 90 degrees about y and doubled in scale, and a child one unit along its local z. Results are
 * compared with poses worked out by hand, so a change to the fixture's numbers changes the
 * expected values as well.
 */
#include "engine/object/Transform.h"
#include "engine/math/Math.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
struct TransformTest : ::testing::Test
{
    engine::testing::World world;
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    void SetUp() override
    {
        world.MakeScene();
        parent = SceneObject::Create("Parent");
        child = SceneObject::Create("Child", parent->GetTransform());
        parent->GetTransform()->SetLocalPosition({1, 2, 3});
        parent->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent->GetTransform()->SetLocalScale({2, 2, 2});
        child->GetTransform()->SetLocalPosition({0, 0, 1});
    }
};

// Compares with a tolerance because turning by quaternions in float leaves small rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(TransformTest, WorldPoseComposesParentRotationScaleAndPosition)
{
    Transform* t = child->GetTransform();
    // (0,0,1) scaled by 2 and turned 90 degrees about y points along +x.
    ExpectNear(t->Position(), {3, 2, 3});
    ExpectNear(t->Forward(), {1, 0, 0});
    ExpectNear(t->LossyScale(), {2, 2, 2});
    ExpectNear(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})), {1, 2, 3});
    // A direction is turned but not scaled, so its length stays 1; the vector on the next line is
    // also scaled and comes out as 2. Neither picks up the parent's position.
    ExpectNear(parent->GetTransform()->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->GetTransform()->TransformVector({0, 0, 1}), {2, 0, 0});
    // Moving the parent moves the cached world pose of the child.
    parent->GetTransform()->SetPosition({0, 0, 0});
    ExpectNear(t->Position(), {2, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues)
{
    auto* other = SceneObject::Create("Other");
    Transform* t = child->GetTransform();
    const Vector3 world = t->Position();
    // Other still has its default pose, so keeping the world position makes the child's local
    // position equal to it, (3,2,3).
    t->SetParent(other->GetTransform(), true);
    ExpectNear(t->Position(), world);
    EXPECT_EQ(other->GetTransform()->GetChild(0), t);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0u);

    // With false the local (3,2,3) stays and the world position changes instead: doubled, turned
    // and offset by the parent it becomes (7,6,-3).
    t->SetParent(parent->GetTransform(), false);
    ExpectNear(t->LocalPosition(), world); // the local values were kept as they were
    t->SetParent(nullptr);
    EXPECT_EQ(t->Parent(), nullptr);
    // Parent and Other are roots 0 and 1.
    EXPECT_EQ(t->GetSiblingIndex(), 2u) << "a new root is the scene's last root";
}

TEST_F(TransformTest, ReparentingUnderADescendantIsRefused)
{
    // Accepting this would close a loop in the hierarchy, so the call logs an error and leaves the
    // parent a root.
    parent->GetTransform()->SetParent(child->GetTransform());
    EXPECT_EQ(parent->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "its own descendant"));
}

TEST_F(TransformTest, SiblingOrderAndInactiveParents)
{
    auto* b = SceneObject::Create("B", parent->GetTransform());
    auto* c = SceneObject::Create("C", parent->GetTransform());
    Transform* p = parent->GetTransform();
    // The order before this call is Child, B, C.
    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c->GetTransform());
    EXPECT_EQ(p->GetChild(1), child->GetTransform());
    EXPECT_EQ(p->GetChild(2), b->GetTransform());
    // An index past the end is clamped to the last place, here 2 of three children.
    b->GetTransform()->SetSiblingIndex(99);
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 2u);

    auto* sleeping = SceneObject::Create("Sleeping");
    sleeping->SetActive(false);
    b->GetTransform()->SetParent(sleeping->GetTransform());
    // An inactive parent makes the object inactive in the hierarchy but leaves its own flag set.
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(TransformTest, LookAtAndRotations)
{
    auto* o = SceneObject::Create("Looker");
    Transform* t = o->GetTransform();
    t->LookAt(Vector3{0, 0, -5});
    ExpectNear(t->Forward(), {0, 0, -1});
    // Back to facing +z, so the turns below start from a known direction.
    t->SetRotation(Quaternion::Identity());
    t->Rotate(Vector3{0, 1, 0}, 90, Space::World);
    ExpectNear(t->Forward(), {1, 0, 0});
    // The object sits on the pivot, so this turns it from +x to -z without moving it.
    t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t->Forward(), {0, 0, -1});
    t->Translate({0, 0, 2}); // along its own forward
    ExpectNear(t->Position(), {0, 0, -2});
}
