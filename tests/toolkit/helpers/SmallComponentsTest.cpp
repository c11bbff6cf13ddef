/*
 * Runs the small helper components in a test world and checks what becomes of the objects they sit
 * on. Some act before AddComponent returns and others only in a world step, so the place of Step()
 * in a test is part of what is tested. Ref handles turn false once their object is destroyed,
 * which raw pointers cannot show. The ScenesFixture tests also load, unload and switch scenes
 * through the static SceneManager, which needs its build list and scene builder first.
 */
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "support/Recorder.h"
#include "toolkit/helpers/DebugOnly.h"
#include "toolkit/helpers/DestroyWhenEmpty.h"
#include "toolkit/helpers/DontDestroyOnLoad.h"
#include "toolkit/helpers/DummyBehaviour.h"
#include "toolkit/helpers/HideAndDontSaver.h"
#include "toolkit/helpers/InactiveIngame.h"
#include "toolkit/helpers/PointOfInfo.h"
#include "toolkit/helpers/ReEnabler.h"
#include "toolkit/helpers/TransformFollower.h"

#include <gtest/gtest.h>

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using namespace TamselExtra;
using testsupport::Calls;
using testsupport::Recorder;

namespace
{
// Offers two loadable scenes, A and B. The world is a member, so it exists before SetUp configures
// the scene manager and lives until the test is over.
struct ScenesFixture : ::testing::Test
{
    engine::testing::World world;
    void SetUp() override
    {
        Calls().clear();
        engine::SceneManager::SetBuildList({"A", "B"});
        engine::SceneManager::SetSceneBuilder(
            [](engine::Scene& scene)
            {
                // Each scene gets one root object named after it, such as "ARoot" for scene A.
                SceneObject::Create(scene.Name() + "Root", &scene);
                return true;
            });
    }
};
} // namespace

TEST_F(ScenesFixture, HideAndDontSaverSurvivesAnAdditiveLoadAndGoesWithItsScene)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("A"));
    SceneObject* holder = SceneObject::Create("holder");
    // The child carries no marker of its own; it shows that the holder's children go with the
    // scene as well.
    Ref<SceneObject> child(SceneObject::Create("child", holder->GetTransform()));
    Ref<HideAndDontSaver> marker(HideAndDontSaver::Set(holder));
    EXPECT_EQ(holder->GetHideFlags(), engine::HideFlags::HideAndDontSave);

    ASSERT_TRUE(engine::SceneManager::LoadSceneAdditiveNow("B"));
    EXPECT_TRUE(marker);
    EXPECT_TRUE(child);

    // The scene is fetched while the holder is still alive. After the unload below, holder and a
    // must not be used again.
    engine::Scene* a = holder->GetScene();
    ASSERT_TRUE(engine::SceneManager::UnloadScene(a));
    EXPECT_FALSE(marker);
    EXPECT_FALSE(child);

    // Unloading another scene leaves a marker of a surviving scene alone.
    ASSERT_TRUE(engine::SceneManager::LoadSceneAdditiveNow("A"));
    // B became the active scene when A was unloaded, and loading A again additively does not
    // change that.
    SceneObject* inB = SceneObject::Create("inB", engine::SceneManager::ActiveScene());
    Ref<HideAndDontSaver> kept(HideAndDontSaver::Set(inB, engine::HideFlags::DontSave));
    EXPECT_EQ(inB->GetHideFlags(), engine::HideFlags::DontSave) << "the override comes after the own flags";
    engine::Scene* sceneA = nullptr;
    // The earlier pointer belonged to the unloaded scene, so the new A has to be looked up by
    // name.
    for (engine::Scene* s : engine::SceneManager::LoadedScenes())
        if (s->Name() == "A")
            sceneA = s;
    ASSERT_TRUE(engine::SceneManager::UnloadScene(sceneA));
    EXPECT_TRUE(kept);
}

TEST_F(ScenesFixture, HideAndDontSaverGoesWhenTheActiveSceneChangesAway)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("A"));
    Ref<HideAndDontSaver> marker(HideAndDontSaver::Set(SceneObject::Create("holder")));
    ASSERT_TRUE(engine::SceneManager::LoadSceneAdditiveNow("B"));
    // An additively loaded scene is appended to the list, so the last entry is B.
    engine::Scene* b = engine::SceneManager::LoadedScenes().back();
    ASSERT_TRUE(engine::SceneManager::SetActiveScene(b));
    // No scene was unloaded here: A is still loaded, and the change of active scene alone removes
    // the marker.
    EXPECT_FALSE(marker);
}

TEST(SmallComponentsTest, DestroyWhenEmptyInactiveIngameAndDontDestroyOnLoad)
{
    engine::testing::World world;
    world.MakeScene();
    Ref<SceneObject> empty(SceneObject::Create("empty"));
    empty->AddComponent<DestroyWhenEmpty>();
    Ref<SceneObject> parent(SceneObject::Create("parent"));
    Ref<SceneObject> child(SceneObject::Create("child", parent->GetTransform()));
    parent->AddComponent<DestroyWhenEmpty>();
    // Both objects carry the component, but only the one without children goes in this step.
    world.Step();
    EXPECT_FALSE(empty) << "gone in its first frame";
    EXPECT_TRUE(parent);
    // Destroying the child immediately leaves the parent childless before the next step, which
    // then removes it too.
    engine::Object::DestroyImmediate(child.Get());
    world.Step();
    EXPECT_FALSE(parent);

    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<InactiveIngame>();
    // Checked without a step: the object is switched off by the time AddComponent returns.
    EXPECT_FALSE(hidden->ActiveSelf());

    SceneObject* kept = SceneObject::Create("kept");
    kept->AddComponent<TamselExtra::DontDestroyOnLoad>();
    // The move to the persistent scene also happens without a step.
    EXPECT_EQ(kept->GetScene(), engine::SceneManager::PersistentScene());
}

TEST(SmallComponentsTest, TransformFollowerInBothSpaces)
{
    engine::testing::World world;
    world.MakeScene();
    SceneObject* base = SceneObject::Create("base");
    // The base is moved away from the origin so that the target's world and local positions
    // differ: 10 + 1 = 11 on x in world space, 1 in local space.
    base->GetTransform()->SetPosition({10, 0, 0});
    SceneObject* target = SceneObject::Create("target", base->GetTransform());
    target->GetTransform()->SetLocalPosition({1, 2, 3});
    target->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    target->GetTransform()->SetLocalScale({2, 2, 2});
    SceneObject* follower = SceneObject::Create("follower");
    auto* f = follower->AddComponent<TransformFollower>();
    world.Step();
    EXPECT_EQ(follower->GetTransform()->Position(), Vector3()) << "no target: nothing";

    f->target = target->GetTransform();
    world.Step();
    EXPECT_EQ(follower->GetTransform()->Position(), Vector3(11, 2, 3));
    EXPECT_EQ(follower->GetTransform()->LocalScale(), Vector3::One()) << "scale is off by default";
    f->localSpace = true;
    f->rotation = true;
    f->scale = true;
    world.Step();
    // The follower has no parent, so copying local values puts it at (1, 2, 3) and no longer at
    // the target's world position (11, 2, 3).
    EXPECT_EQ(follower->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(follower->GetTransform()->EulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(follower->GetTransform()->LocalScale(), Vector3(2, 2, 2));
}

TEST(SmallComponentsTest, ReEnablerRunsTheDisableAndEnableCallbacks)
{
    engine::testing::World world;
    world.MakeScene();
    Calls().clear();
    SceneObject* go = SceneObject::Create("go");
    auto* rec = go->AddComponent<Recorder>("r");
    rec->recordFrames = false;
    auto* re = go->AddComponent<ReEnabler>();
    // Adding the components can already record callbacks, so the list is emptied again to leave
    // just those of ReEnable.
    Calls().clear();
    re->ReEnable();
    EXPECT_TRUE(Calls().empty()) << "no target component: nothing";
    re->targetComponent = rec;
    re->ReEnable();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:disable", "r:enable"}));
    Calls().clear();
    // This switches the whole object off and on. The recorder sits on that object, so it sees the
    // same two callbacks as before.
    re->ReActive();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:disable", "r:enable"}))
        << "the own object when none is set";
    EXPECT_TRUE(go->ActiveSelf());
}

TEST(SmallComponentsTest, DummyBehaviourAddGetAndSearch)
{
    engine::testing::World world;
    world.MakeScene();
    DummyBehaviour* first = DummyBehaviour::Create("one", "host");
    EXPECT_EQ(first->GetSceneObject()->Name(), "one");
    // Get returns the component already on the object, even when another label is asked for.
    EXPECT_EQ(DummyBehaviour::Get(first->GetSceneObject(), "other"), first);
    EXPECT_EQ(first->label, "host") << "Get keeps the existing label";
    SceneObject* parent = SceneObject::Create("parent");
    DummyBehaviour* inactive =
        DummyBehaviour::Add(SceneObject::Create("deep", parent->GetTransform()), "host");
    // Deactivating the parent makes the nested component inactive in the hierarchy. The searches
    // below must still find it.
    parent->SetActive(false);
    DummyBehaviour* unlabelled = DummyBehaviour::Get(SceneObject::Create("plain"));
    EXPECT_EQ(unlabelled->label, "");

    EXPECT_EQ(DummyBehaviour::Search("host"), first);
    EXPECT_EQ(DummyBehaviour::SearchAll("host"), (std::vector<DummyBehaviour*>{first, inactive}));
    EXPECT_EQ(DummyBehaviour::Search("Host"), nullptr) << "labels match exactly";
    EXPECT_EQ(DummyBehaviour::Search(""), unlabelled);
    engine::Object::DestroyImmediate(first->GetSceneObject());
    // With the first match destroyed, Search falls through to the component under the inactive
    // parent.
    EXPECT_EQ(DummyBehaviour::Search("host"), inactive);
}

TEST(SmallComponentsTest, DebugOnlyInReleaseAndDebugConfigurations)
{
    engine::testing::World world;
    world.MakeScene();
    struct Row
    {
        int debug;
        bool stays;
    };
    for (const Row row : {Row{0, false}, Row{1, true}})
    {
        SCOPED_TRACE(row.debug);
        engine::Application::SetDebugBuildForTests(row.debug);
        Ref<SceneObject> go(SceneObject::Create("debug"));
        go->AddComponent<DebugOnly>();
        // In the release row the object is already inactive here but still exists; the step below
        // destroys it.
        EXPECT_EQ(go->ActiveSelf(), row.stays) << "nothing of a removed object runs from its creation on";
        world.Step();
        EXPECT_EQ(static_cast<bool>(go), row.stays);
    }
    // The setting is static, so a value left over from the loop would reach later tests.
    engine::Application::SetDebugBuildForTests(-1);
}

TEST(SmallComponentsTest, PointOfInfoExistsOnlyInTheEditor)
{
    engine::testing::World world;
    world.MakeScene();
    // Create yields null and, as the search by name shows, leaves no object behind.
    EXPECT_EQ(PointOfInfo::Create({1, 2, 3}, "note"), nullptr);
    EXPECT_EQ(SceneObject::Find("poi-note"), nullptr);
    Ref<SceneObject> authored(SceneObject::Create("authored"));
    auto* poi = authored->AddComponent<PointOfInfo>();
    // The title has to be read before the step, because the step destroys the object together with
    // its component.
    EXPECT_EQ(poi->title, "info");
    world.Step();
    EXPECT_FALSE(authored);
}
