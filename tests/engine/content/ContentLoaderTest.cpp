/*
 * Loads the fixture's scene documents and checks the objects, components, fields and references
 * built from them. Most tests go through LoadFixtureScene, which takes the whole path from build
 * list to active scene; the last ones build from text directly. Two promises recur: fields are
 * filled before creation callbacks run, and bad content is reported while the default or the
 * template's value stays.
 */
#include "ContentFixture.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace contenttest;

namespace
{
struct ContentLoaderTest : ContentFixture
{
    // The order matters: the build list makes "Loader" a known scene, and the installed builder is
    // what fills it during the load. EXPECT is used because gtest's ASSERT macros can't return
    // from a function with a result, so a caller may get null after a failure.
    Scene* LoadFixtureScene()
    {
        EXPECT_TRUE(Content::LoadBuildList());
        Content::InstallSceneBuilder();
        EXPECT_TRUE(SceneManager::LoadSceneNow("Loader"));
        return SceneManager::ActiveScene();
    }
    static SceneObject* Root(Scene& scene, size_t i) { return scene.GetRootObjects().at(i); }
};

::testing::AssertionResult Near(const Vector3& a, const Vector3& b)
{
    // Measures the length of the difference, so small errors on the three axes add up against one
    // tolerance. The failure text carries both vectors, which a plain bool would not show.
    if ((a - b).Magnitude() < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Value(a).ToText() << " vs " << Value(b).ToText();
}
} // namespace

TEST_F(ContentLoaderTest, BuildListNamesTheScenesInOrder)
{
    ASSERT_TRUE(Content::LoadBuildList());
    EXPECT_EQ(SceneManager::BuildList(), (std::vector<std::string>{"Loader", "Second"}));
}

TEST_F(ContentLoaderTest, BuildsNestedObjectsWithTheirComponentsAndPose)
{
    Scene* scene = LoadFixtureScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name(), "Loader");
    ASSERT_EQ(scene->RootCount(), 3u);
    SceneObject* root = Root(*scene, 0);
    EXPECT_EQ(root->Name(), "Root");
    EXPECT_EQ(root->Layer(), 3);
    EXPECT_TRUE(Near(root->GetTransform()->LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(root->GetTransform()->LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(root->GetTransform()->LocalEulerAngles(), {0, 90, 0}));
    ASSERT_EQ(root->ChildCount(), 2u);
    SceneObject* child = root->Child(0);
    EXPECT_EQ(child->Name(), "Child");
    // The inactive child matters beyond this test: the field test uses it to show that creation
    // callbacks wait for activation.
    EXPECT_FALSE(child->ActiveSelf());
    ASSERT_EQ(child->ChildCount(), 1u);
    EXPECT_EQ(child->Child(0)->Name(), "Grandchild");

    auto* marker = root->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->Enabled());
    EXPECT_EQ(marker->m_value, 7);
}

// Root and its inactive child refer to each other, so the test sees both the final field values
// and what the components could see at the moment of creation.
TEST_F(ContentLoaderTest, FillsEveryKindOfFieldBeforeCreationCallbacks)
{
    Scene* scene = LoadFixtureScene();
    SceneObject* root = Root(*scene, 0);
    SceneObject* child = root->Child(0);
    auto* h = root->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->m_speed, 2.5f);
    EXPECT_EQ(h->m_count, 4);
    EXPECT_TRUE(h->m_flag);
    EXPECT_EQ(h->m_text, "hello");
    EXPECT_TRUE(Near(h->m_offset, {1, 2, 3}));
    // A byte of 136 in the document becomes 136/255, about 0.533. Alpha ends at 1.
    EXPECT_FLOAT_EQ(h->m_color.g, 136.f / 255.f);
    EXPECT_FLOAT_EQ(h->m_color.a, 1.f);
    EXPECT_EQ(h->m_list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(h->m_mark.key, "good");
    EXPECT_FLOAT_EQ(h->m_mark.lower, 0.5f);
    EXPECT_FLOAT_EQ(h->m_mark.color.g, 1.f);
    ASSERT_EQ(h->m_marks.size(), 2u);
    EXPECT_EQ(h->m_marks[1].key, "b");
    EXPECT_FLOAT_EQ(h->m_marks[1].lower, 1.f);
    EXPECT_EQ(h->m_step, Step::Hammer);
    EXPECT_FLOAT_EQ(h->m_curve.Evaluate(1.5f), 0.5f); // looped
    // The next lines reach the same child in three ways: as a component, as an object and as a
    // transform. The type of the field decides which one a reference turns into.
    EXPECT_EQ(h->m_peer.Get(), child->GetComponent<Holder>());
    EXPECT_EQ(h->m_object.Get(), child);
    EXPECT_EQ(h->m_transform.Get(), child->GetTransform());
    ASSERT_NE(h->m_config, nullptr);
    EXPECT_EQ(h->m_config, Resources::Load("Levels/TestConfig"));
    EXPECT_EQ(h->m_template.Name(), "Templates/Tool");
    // The child points back at the root. Such a circle only works if objects and components exist
    // before references are filled in.
    EXPECT_EQ(child->GetComponent<Holder>()->m_peer.Get(), h);

    // Recorded by the component when it was created. Seeing 2.5 and not the default proves that
    // the fields came first, and the peer line says the same for references.
    EXPECT_FLOAT_EQ(h->speedSeenOnCreate, 2.5f);
    EXPECT_TRUE(h->peerSeenOnCreate);
    EXPECT_FLOAT_EQ(child->GetComponent<Holder>()->speedSeenOnCreate, -1.f); // inactive: not created yet

    // The listener was described in the document, so the call landing on the child's component
    // proves that target, method and argument were bound.
    h->m_event.Invoke();
    EXPECT_EQ(child->GetComponent<Holder>()->calls, (std::vector<std::string>{"Ping:Child"}));
}

// An instance is a copy of a template with values changed by the scene. Overrides must be in place
// before creation, and references inside the template must lead to this copy's own parts.
TEST_F(ContentLoaderTest, TemplateInstancesTakeTheirOverridesAndKeepInternalReferences)
{
    Scene* scene = LoadFixtureScene();
    SceneObject* root = Root(*scene, 0);
    SceneObject* hammer = root->Child(1);
    EXPECT_EQ(hammer->Name(), "Hammer");
    EXPECT_TRUE(Near(hammer->GetTransform()->LocalPosition(), {0, 5, 0}));
    auto* h = hammer->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->m_speed, 9.f);
    // Had the override been applied after creation, the template's own speed would have been
    // recorded here.
    EXPECT_FLOAT_EQ(h->speedSeenOnCreate, 9.f);
    EXPECT_EQ(hammer->GetComponent<Marker>()->m_value, 3);
    EXPECT_EQ(h->m_object.Get(), root); // an override referencing the scene document
    ASSERT_EQ(hammer->ChildCount(), 1u);
    auto* head = hammer->Child(0)->GetComponent<Holder>();
    // Handle and head point at each other within this instance, not at the template they were
    // copied from.
    EXPECT_EQ(h->m_peer.Get(), head);
    EXPECT_EQ(head->m_peer.Get(), h);
}

// One document gathers many mistakes. Each must be reported by itself, without stopping the object
// or its neighbours from being built.
TEST_F(ContentLoaderTest, BadContentIsWarnedAboutAndKeepsDefaults)
{
    Scene* scene = LoadFixtureScene();
    SceneObject* bad = Root(*scene, 1);
    auto* h = bad->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->m_text, "kept");
    EXPECT_FLOAT_EQ(h->m_speed, 1.f);
    EXPECT_EQ(h->m_count, 0);
    EXPECT_EQ(h->m_config, nullptr);
    EXPECT_FALSE(h->m_peer);
    // Only element 1 is of the wrong type, yet the whole list is given up: a partly filled list
    // would shift the later indexes.
    EXPECT_TRUE(h->m_list.empty());
    // Neither the unknown type nor the asset type named as a component left anything behind on the
    // object.
    EXPECT_EQ(bad->Components().size(), 2u); // the transform and the holder

    const std::string b = "Scenes/Loader.json: Bad: ";
    // Complete lines, compared whole, so a change of wording in the loader has to be made here
    // too. The failed m_peer reference yields two of them: first the cause, then the outcome.
    const std::vector<std::string> expected = {
        b + "unknown key 'colour'; skipped",
        b + "unknown component type 'NoSuchComponent'; skipped",
        b + "'TestConfig' is not a component type that can be created; skipped",
        b + "Holder.m_unknown: unknown field; skipped",
        b + "Holder.m_speed: expected float, got string \"fast\"; keeping the default",
        b + "Holder.m_count: expected int, got number 2.5; keeping the default",
        b + "Holder.m_config: asset 'Levels/Missing' not found",
        b + "Holder.m_peer: no object with id 'nobody' in this document",
        b + "Holder.m_peer: keeping the default",
        b + "Holder.m_list[1]: expected int, got two",
        "Scenes/Loader.json: BadInstance: override Holder.m_nothing: unknown member of Holder; skipped",
        "Scenes/Loader.json: BadInstance: override 'Missing.m_value': the template root has no Missing "
        "component; "
        "skipped",
        "Scenes/Loader.json: BadInstance: override Marker.m_value: wrong type \"three\"; keeping the "
        "template's value",
    };
    const std::vector<std::string> warnings = world.Log().Texts(LogLevel::Warning);
    // Searches for each line separately, so neither the order nor additional warnings matter.
    for (const std::string& line : expected)
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), line), warnings.end()) << "missing: " << line;
    // A missing asset is reported twice: as an error by the resource lookup, and as a warning by
    // the field that wanted it.
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Resources: asset 'Levels/Missing' not found"));
    EXPECT_EQ(Root(*scene, 2)->GetComponent<Marker>()->m_value, 1); // the template's value stays
}

// Goes through broken syntax, a file that can't be read, and valid JSON of the wrong shape. Each
// must return false and log its own message.
TEST_F(ContentLoaderTest, UnreadableDocumentsFailWithALogLine)
{
    Scene* scene = world.MakeScene("Text");
    EXPECT_FALSE(Content::BuildSceneFromText(*scene, "{ \"objects\": [", "inline.json"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "inline.json is not valid JSON"));
    EXPECT_FALSE(Content::BuildScene(*scene, "Nope"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Scene 'Nope': can't read"));
    EXPECT_FALSE(Content::BuildSceneFromText(*scene, "{ \"objects\": 3 }", "inline.json"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "inline.json: \"objects\" must be a list of objects"));

    // Moves the root into a subfolder that has no build list.
    Content::SetRoot(FixtureRoot() + "/Templates");
    EXPECT_FALSE(Content::LoadBuildList());
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Build list: can't read"));
}

TEST_F(ContentLoaderTest, SmallDocumentsBuildFromText)
{
    Scene* scene = world.MakeScene("Text");
    ASSERT_TRUE(Content::BuildSceneFromText(*scene, R"({ "objects": [
        { "id": "a", "name": "A", "components": [ { "type": "Holder", "fields": {
            "m_peer": { "ref": "b", "component": "Holder" }, "m_color": [1, 0, 0] } } ] },
        { "id": "b", "name": "B", "components": [ { "type": "Holder" } ] } ] })"));
    ASSERT_EQ(scene->RootCount(), 2u);
    auto* a = scene->GetRootObjects()[0]->GetComponent<Holder>();
    EXPECT_EQ(a->m_peer.Get(), scene->GetRootObjects()[1]->GetComponent<Holder>()); // a forward reference
    EXPECT_FLOAT_EQ(a->m_color.a, 1.f);
    // No warnings at all, so the list of three numbers is a proper way to write a colour, with
    // alpha filled in as 1.
    EXPECT_EQ(world.Log().Count(LogLevel::Warning), 0u);
}
