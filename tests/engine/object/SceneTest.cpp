/*
 * Checks scene loading and object lookup against a small builder that makes a named root, with a
 * recorder and a child, on each load. The tests start a load by name or build index, advance
 * frames with world.Step, then look at the active scene, the objects found by name and the
 * teardown entries in the Calls() list. Timing depends on the call: LoadSceneNow acts at once,
 * LoadScene at the end of the frame, and LoadSceneAsync over two frames unless activation is held
 * back.
 */
#include "engine/object/Scene.h"
#include "engine/frame/Engine.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::Calls;
using testsupport::Recorder;

namespace
{
struct SceneTest : ::testing::Test
{
    engine::testing::World world;
    int builds = 0;
    void SetUp() override
    {
        // Emptied so that counts such as "Launcher:destroy" start at zero for the test.
        Calls().clear();
        // The position in this list is the build index: Launcher is 0 and MainScene is 1, which
        // the loads by number rely on.
        SceneManager::SetBuildList({"Launcher", "MainScene"});
        // A builder in code stands in for the content loader: every load makes fresh objects.
        SceneManager::SetSceneBuilder(
            [this](Scene& scene)
            {
                // The lambda holds this fixture's address, so it may run only while the fixture is
                // alive.
                ++builds;
                auto* root = SceneObject::Create(scene.Name() + "Root", &scene);
                root->AddComponent<Recorder>(scene.Name())->recordFrames = false;
                SceneObject::Create("Child", root->GetTransform());
                return true;
            });
    }
};
} // namespace

TEST_F(SceneTest, ReloadKeepsKeptObjectsAndRebuildsTheRest)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("Launcher"));
    auto* keeper = SceneObject::Create("Keeper");
    keeper->AddComponent<Recorder>("keeper")->recordFrames = false;
    SceneObject::KeepAcrossLoads(keeper);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<SceneObject> oldRoot(SceneObject::Find("LauncherRoot"));
    ASSERT_TRUE(oldRoot);

    int loadedNotices = 0;
    SceneManager::AddSceneLoaded(
        [&](Scene& s)
        {
            ++loadedNotices;
            EXPECT_EQ(s.Name(), "MainScene");
        });
    ASSERT_TRUE(SceneManager::LoadScene(1));
    EXPECT_TRUE(oldRoot) << "a load waits for the end of the frame";
    world.Step();
    EXPECT_FALSE(oldRoot);
    EXPECT_TRUE(IsAlive(keeper));
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "MainScene");
    // Checked before the reload below, since the listener stays registered and would count that
    // load too.
    EXPECT_EQ(loadedNotices, 1);
    EXPECT_NE(SceneObject::Find("MainSceneRoot"), nullptr);
    EXPECT_NE(SceneObject::Find("MainSceneRoot/Child"), nullptr);
    EXPECT_EQ(SceneObject::Find("Keeper"), keeper);

    int firstHandle = SceneManager::ActiveScene()->Handle();
    SceneManager::LoadScene("MainScene");
    world.Step();
    EXPECT_NE(SceneManager::ActiveScene()->Handle(), firstHandle) << "a reload is a new load";
    // One build for Launcher and two for MainScene.
    EXPECT_EQ(builds, 3);
    // Old roots went through their whole teardown; the kept object never did.
    auto& calls = Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Launcher:destroy"), 1);
    // The root from the second MainScene build is still alive, so two builds leave one teardown.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "MainScene:destroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "keeper:destroy"), 0);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndActivatesAFrameLater)
{
    SceneManager::LoadSceneNow("Launcher");
    auto op = SceneManager::LoadSceneAsync("MainScene");
    ASSERT_TRUE(op);
    bool completed = false;
    op->completed = [&](AsyncOperation&) { completed = true; };
    world.Step();
    // After one frame the load is parked at 0.9 with the old scene still active; the next frame
    // activates it and runs the callback.
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Launcher");
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "MainScene");
}

TEST_F(SceneTest, HeldActivationWaitsUntilAllowed)
{
    SceneManager::LoadSceneNow("Launcher");
    auto op = SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // Five frames are more than the two a free load needs, so the flag alone holds it back.
    world.Step(5);
    EXPECT_FALSE(op->IsDone());
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndRefused)
{
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The build list has two entries, so 7 is past its end.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "'Nowhere' couldn't be loaded"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "build index 7"));
}

TEST_F(SceneTest, FindingObjectsAndComponents)
{
    world.MakeScene();
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B", a->GetTransform());
    auto* c = SceneObject::Create("C", b->GetTransform());
    auto* r1 = b->AddComponent<Recorder>("1");
    auto* r2 = c->AddComponent<Recorder>("2");
    auto* r3 = a->AddComponent<Recorder>("3");
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), r3);
    EXPECT_EQ(b->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r1, r2}));
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), r2);
    // The order follows the hierarchy from A down to C, not the order r1, r2, r3 in which the
    // components were added.
    EXPECT_EQ(SceneObject::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{r3, r1, r2}));
    // Switching off B also hides C below it, which leaves r3 on A as the one active recorder.
    b->SetActive(false);
    EXPECT_EQ(SceneObject::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{r3}));
    EXPECT_EQ(SceneObject::FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{r3, r1, r2}));
    EXPECT_EQ(SceneObject::Find("C"), nullptr) << "inactive objects are not found by name";
    // Unlike the search by name, the path lookup from a transform still reaches inactive children.
    EXPECT_EQ(a->GetTransform()->Find("B/C"), c->GetTransform());
    EXPECT_EQ(SceneManager::ActiveScene()->GetRootObjects(), (std::vector<SceneObject*>{a}));
}
