/*
 * Checks building object hierarchies from template assets and by cloning live objects. Both ways
 * attach the result as the parent's last child and point references inside the hierarchy at the
 * new objects, so that instances do not share state. Fields are filled in before the creation
 * callbacks run, which the Holder components record.
 */
#include "ContentFixture.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace contenttest;

namespace
{
struct TemplatesTest : ContentFixture
{
    void SetUp() override
    {
        // The base setup comes first, because the scene and the objects below are made in the
        // world it prepares.
        ContentFixture::SetUp();
        world.MakeScene("Test");
        parent = SceneObject::Create("Parent");
        // Takes index 0, so that an instance added as the last child can be told from one added as
        // the first.
        SceneObject::Create("FirstChild", parent->GetTransform());
    }
    SceneObject* parent = nullptr;
};
} // namespace

TEST_F(TemplatesTest, InstanceIsTheParentsLastChildNamedAfterTheTemplateRoot)
{
    SceneObject* a = Templates::Instantiate("Tool", parent->GetTransform());
    // The "Templates/" prefix may be given or left out. The position given here replaces the pose
    // stored in the template.
    SceneObject* b = Templates::Instantiate("Templates/Tool", parent->GetTransform(), Vector3(4, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(parent->ChildCount(), 3u);
    EXPECT_EQ(parent->Child(1), a);
    EXPECT_EQ(parent->Child(2), b);
    EXPECT_EQ(a->Name(), "ToolRoot");
    EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(0, 1, 0)); // the template's own pose
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(4, 0, 0));

    // Each instance's references stay inside that instance.
    auto* headA = a->Child(0)->GetComponent<Holder>();
    auto* headB = b->Child(0)->GetComponent<Holder>();
    EXPECT_EQ(a->GetComponent<Holder>()->m_peer.Get(), headA);
    EXPECT_EQ(b->GetComponent<Holder>()->m_peer.Get(), headB);
    // The reference back from the child to the root is resolved as well, so the cycle stays within
    // the instance.
    EXPECT_EQ(headB->m_peer.Get(), b->GetComponent<Holder>());
    // The 1.5 comes from the template; a callback that ran too early would have seen the default
    // of 1.
    EXPECT_FLOAT_EQ(a->GetComponent<Holder>()->speedSeenOnCreate, 1.5f);
    EXPECT_TRUE(a->GetComponent<Holder>()->peerSeenOnCreate);
}

TEST_F(TemplatesTest, TemplateReferencesInstantiateByName)
{
    TemplateRef ref("Templates/Tool");
    // Returns the component of the asked type on the new instance, not the scene object itself.
    Marker* m = ref.InstantiateAs<Marker>(parent->GetTransform());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_value, 1);
    EXPECT_EQ(TemplateRef().Instantiate(), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Can't instantiate an empty template reference"));
}

TEST_F(TemplatesTest, MissingAndSelfContainingTemplatesFailWithALogLine)
{
    EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Instantiate: template 'Templates/Nope' not found"));
    SceneObject* loop = Templates::Instantiate("Loop");
    // A template that contains itself still gives a usable root. The nesting limit of 16 is what
    // ends the recursion.
    ASSERT_NE(loop, nullptr); // built down to the nesting limit, then cut
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "templates nest deeper than 16"));
}

TEST_F(TemplatesTest, CloneRemapsReferencesInsideTheHierarchyOnly)
{
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a->GetTransform());
    // Switched off to check that a clone copies the active state of children, just as the disabled
    // marker checks the enabled state of components.
    b->SetActive(false);
    auto* ha = a->AddComponent<Holder>();
    auto* hb = b->AddComponent<Holder>();
    auto* marker = a->AddComponent<Marker>();
    marker->m_value = 5;
    marker->SetEnabled(false);
    a->AddComponent<Unregistered>();
    ha->m_speed = 3.f;
    ha->m_peer = hb;
    // Points outside the cloned hierarchy, so the clone must keep this very object, whereas m_peer
    // has to be remapped.
    ha->m_object = outside;
    ha->m_marks = {Mark{"x", 1.f, Color::Red()}};
    ha->m_event.AddPersistentCall({Ref<Object>(hb), "Ping", false, Value()});
    ha->m_event.AddListener([] {}); // code listeners are not copied
    hb->m_peer = ha;
    a->GetTransform()->SetLocalPosition({1, 2, 3});

    // The local position is kept under the new parent, as the check for (1, 2, 3) shows.
    SceneObject* clone = Templates::Instantiate(*a, parent->GetTransform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(parent->Child(parent->ChildCount() - 1), clone);
    EXPECT_EQ(clone->Name(), "A");
    EXPECT_EQ(clone->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    auto* ca = clone->GetComponent<Holder>();
    auto* cb = clone->Child(0)->GetComponent<Holder>();
    ASSERT_NE(ca, nullptr);
    ASSERT_NE(cb, nullptr);
    EXPECT_NE(ca, ha);
    EXPECT_FALSE(clone->Child(0)->ActiveSelf());
    EXPECT_FLOAT_EQ(ca->m_speed, 3.f);
    EXPECT_FLOAT_EQ(ca->speedSeenOnCreate, 3.f);
    EXPECT_EQ(ca->m_peer.Get(), cb);
    EXPECT_EQ(cb->m_peer.Get(), ca);
    EXPECT_EQ(ca->m_object.Get(), outside);
    ASSERT_EQ(ca->m_marks.size(), 1u);
    EXPECT_EQ(ca->m_marks[0].key, "x");
    EXPECT_EQ(ca->m_event.ListenerCount(), 0u);
    ASSERT_NE(clone->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(clone->GetComponent<Marker>()->m_value, 5);
    EXPECT_FALSE(clone->GetComponent<Marker>()->Enabled());
    // A type the registry does not know is left out of the clone with a warning, and the rest is
    // still copied.
    EXPECT_EQ(clone->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "Clone of 'A': a component of type"));

    // The target of the persistent call was remapped like any other reference: the clone's child
    // gets the ping and the original child gets none.
    ca->m_event.Invoke();
    EXPECT_EQ(cb->calls, (std::vector<std::string>{"Ping:B"}));
    EXPECT_TRUE(hb->calls.empty());
}
