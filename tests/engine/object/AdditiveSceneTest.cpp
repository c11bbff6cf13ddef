/*
 * Checks how scenes are loaded beside one another, unloaded and made active, and how hide flags
 * combine. The fixture registers three scene names, a builder that gives each scene one root
 * object, and listeners that write each notice into a list, so a test can compare the exact order
 * of events. A plain additive load takes effect at the end of the frame, whereas the "Now" forms
 * and unloading act at once.
 */
#include "engine/object/HideFlags.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
struct AdditiveSceneTest : ::testing::Test
{
    engine::testing::World world;
    std::vector<std::string> notices;
    void SetUp() override
    {
        SceneManager::SetBuildList({"A", "B", "C"});
        SceneManager::SetSceneBuilder(
            [](Scene& scene)
            {
                // Scene "A" gets the object "ARoot", which lets a test tell by name which scenes
                // have been built.
                SceneObject::Create(scene.Name() + "Root", &scene);
                return true;
            });
        SceneManager::AddSceneUnloaded([this](Scene& s) { notices.push_back("unloaded:" + s.Name()); });
        // A missing previous scene is written as "-", so the first load of A gives "active:->A".
        SceneManager::AddActiveSceneChanged(
            [this](Scene* prev, Scene& next)
            { notices.push_back("active:" + (prev ? prev->Name() : std::string("-")) + ">" + next.Name()); });
    }
};
} // namespace

TEST_F(AdditiveSceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadMovesIt)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    ASSERT_TRUE(SceneManager::LoadSceneAdditive("B"));
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u)
        << "an additive load also waits for the end of the frame";
    world.Step();
    ASSERT_EQ(SceneManager::LoadedScenes().size(), 2u);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "A");
    Ref<SceneObject> aRoot(SceneObject::Find("ARoot"));
    Ref<SceneObject> bRoot(SceneObject::Find("BRoot"));
    ASSERT_TRUE(aRoot && bRoot);
    EXPECT_EQ(bRoot->GetScene()->Name(), "B");

    // B is the scene left over, so it becomes active without being asked for.
    Scene* a = SceneManager::ActiveScene();
    ASSERT_TRUE(SceneManager::UnloadScene(a));
    EXPECT_FALSE(aRoot);
    EXPECT_TRUE(bRoot);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
    // By the time B becomes active, A is already gone: the notice has no previous scene and
    // follows the one for the unload.
    EXPECT_EQ(notices, (std::vector<std::string>{"active:->A", "unloaded:A", "active:->B"}));

    // The last scene stays; an unknown one is refused.
    EXPECT_FALSE(SceneManager::UnloadScene(SceneManager::ActiveScene()));
    EXPECT_FALSE(SceneManager::UnloadScene(nullptr));
    // Each of the two refusals logs one error.
    EXPECT_EQ(world.Log().Texts(LogLevel::Error).size(), 2u);
}

TEST_F(AdditiveSceneTest, SingleLoadNoticesEveryUnloadedScene)
{
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    ASSERT_TRUE(SceneManager::LoadSceneAdditiveNow("B"));
    // Drops the notices of the set-up loads, leaving those caused by loading C.
    notices.clear();
    ASSERT_TRUE(SceneManager::LoadSceneNow("C"));
    EXPECT_EQ(notices, (std::vector<std::string>{"unloaded:A", "unloaded:B", "active:->C"}));
}

TEST(HideFlagsTest, StoredAsGivenAndNamedBitsCombine)
{
    engine::testing::World world;
    world.MakeScene();
    SceneObject* go = SceneObject::Create("go");
    EXPECT_EQ(go->GetHideFlags(), HideFlags::None);
    go->SetHideFlags(HideFlags::HideAndDontSave);
    // 61 is 32 + 16 + 8 + 4 + 1, so the combined value leaves out the bit worth 2.
    EXPECT_EQ(static_cast<uint32_t>(go->GetHideFlags()), 61u);
    EXPECT_EQ(HideFlags::HideInHierarchy | HideFlags::DontSave | HideFlags::NotEditable,
              HideFlags::HideAndDontSave);
}
