/*
 * Checks that a global change counter moves when the object tree changes and stays put when a call
 * leaves it as it was. Each case builds the same small tree, notes the count, applies one edit and
 * compares again. Only whether the count differs matters, not by how much.
 */
#include "object/HierarchyVersion.h"

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace
{

// The starting tree: root has the children a and b, in that order, and probe sits on a. An edit
// may destroy what these pointers name, so they are not used after it.
struct Tree
{
    SceneObject* root = nullptr;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    Component* probe = nullptr;
};

struct Probe : Component
{
};

// One case: its name becomes the test's suffix, apply makes the edit, and moves says whether the
// count must change.
struct Edit
{
    const char* name;
    std::function<void(Tree&)> apply;
    bool moves;
};

class HierarchyVersionTest : public ::testing::TestWithParam<Edit>
{
  protected:
    engine::testing::World world;
};

// Passes that walk the tree each frame skip a frame on an unchanged count, so every change to the
// tree's shape must move it and a call that changes nothing must not.
TEST_P(HierarchyVersionTest, MovesExactlyWhenTheTreeChanges)
{
    world.MakeScene();
    Tree t;
    t.root = SceneObject::Create("Root");
    t.a = SceneObject::Create("A", t.root->GetTransform());
    t.b = SceneObject::Create("B", t.root->GetTransform());
    t.probe = t.a->AddComponent<Probe>();
    // Read after the tree is built, because creating objects and adding components move the count
    // too.
    const uint64_t before = HierarchyVersion::Current();
    GetParam().apply(t);
    EXPECT_EQ(HierarchyVersion::Current() != before, GetParam().moves);
}

// Expectations follow from the starting tree. B is already the last child, so moving it last
// changes nothing, while moving it first takes it from index 1 to 0. The destroying cases use
// DestroyImmediate because no frame is stepped before the count is read again.
INSTANTIATE_TEST_SUITE_P(
    Edits, HierarchyVersionTest,
    ::testing::Values(
        Edit{"ChildCreated", [](Tree& t) { SceneObject::Create("C", t.a->GetTransform()); }, true},
        Edit{"Reparented", [](Tree& t) { t.b->GetTransform()->SetParent(t.a->GetTransform()); }, true},
        Edit{"SameParent", [](Tree& t) { t.b->GetTransform()->SetParent(t.root->GetTransform()); }, false},
        Edit{"Reordered", [](Tree& t) { t.b->GetTransform()->SetAsFirstSibling(); }, true},
        Edit{"SameIndex", [](Tree& t) { t.b->GetTransform()->SetAsLastSibling(); }, false},
        Edit{"Deactivated", [](Tree& t) { t.a->SetActive(false); }, true},
        Edit{"ParentDeactivated", [](Tree& t) { t.root->SetActive(false); }, true},
        Edit{"AlreadyActive", [](Tree& t) { t.a->SetActive(true); }, false},
        Edit{"ComponentAdded", [](Tree& t) { t.b->AddComponent<Probe>(); }, true},
        Edit{"ComponentDisabled", [](Tree& t) { t.probe->SetEnabled(false); }, true},
        Edit{"AlreadyEnabled", [](Tree& t) { t.probe->SetEnabled(true); }, false},
        Edit{"ComponentDestroyed", [](Tree& t) { Object::DestroyImmediate(t.probe); }, true},
        Edit{"ObjectDestroyed", [](Tree& t) { Object::DestroyImmediate(t.b); }, true},
        Edit{"Moved",
             [](Tree& t) {
                 // A new position leaves parents, order and active state alone, so the count must
                 // stay.
                 t.a->GetTransform()->SetLocalPosition({1.f, 2.f, 3.f});
             },
             false}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

} // namespace
