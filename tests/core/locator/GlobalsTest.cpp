/*
 * Exercises the scene locator Globals: its registration on each load of the main scene, the lookup
 * of shops by item kind, delayed callbacks, and the choice of the locked item that progress goes
 * to. Scenes are built from JSON text held in the fixture, so a test can swap the text before it
 * loads. Loading has to come first, because Globals::instance is empty until then. The progress
 * tests extend the same fixture with seven hammers sharing one cost, and steer the choice through
 * unlock state, progress amounts and a start index kept in Preferences.
 */
#include "core/locator/Globals.h"

#include "core/locator/SceneServicesTestSupport.h"
#include "engine/content/Content.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Routine.h"
#include "screens/menu/PopupNav.h"
#include "screens/shop/ColorData.h"
#include "screens/shop/HammerData.h"
#include "screens/shop/PatternData.h"
#include "screens/shop/TextureData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using scenetest::SceneServicesTest;

// Both popups are marked inactive while the step view carries no such mark, so the tests can tell
// what the load itself switches on or off. ConfigManager sits on the same object as Globals and is
// given no progress items, so progress lookups find no configuration until a test sets one.
constexpr const char* kMainScene = R"({ "objects": [
  { "id": "globals", "name": "Globals", "components": [
      { "type": "Globals", "fields": {
          "popupManager": { "ref": "popups", "component": "PopupManager" },
          "configManager": { "ref": "globals", "component": "ConfigManager" },
          "pooler": { "ref": "pool", "component": "Pooler" },
          "shopHammerManager": { "ref": "shops", "component": "ShopHammerManager" },
          "shopTextureManager": { "ref": "shops", "component": "ShopTextureManager" },
          "shopColorManager": { "ref": "shops", "component": "ShopColorManager" },
          "shopPatternManager": { "ref": "shops", "component": "ShopPatternManager" } } },
      { "type": "ConfigManager" } ] },
  { "id": "pool", "name": "Pool", "components": [ { "type": "Pooler" } ] },
  { "id": "shops", "name": "Shops", "components": [
      { "type": "ShopHammerManager" }, { "type": "ShopTextureManager" },
      { "type": "ShopColorManager" }, { "type": "ShopPatternManager" } ] },
  { "id": "popups", "name": "Popups", "components": [
      { "type": "PopupManager", "fields": { "defaultPopup": { "ref": "menu", "component": "Popup" } } } ],
    "children": [
      { "id": "menu", "name": "Menu", "active": false, "components": [ { "type": "Popup" } ] },
      { "id": "nav", "name": "Nav", "active": false,
        "components": [ { "type": "PopupNav", "fields": {
            "stepProgressView": { "ref": "step", "component": "StepProgressView" } } } ],
        "children": [ { "id": "step", "name": "StepProgress", "components": [ { "type": "StepProgressView" } ] } ] } ] } ] })";

// Prepares scene building but loads nothing, so a test can still change the text or check the
// state before the first load.
class GlobalsTest : public SceneServicesTest
{
  protected:
    GlobalsTest()
    {
        engine::SceneManager::SetBuildList({"Launcher", "MainScene"});
        // The lambda reads sceneText when a scene is built, not when the builder is registered, so
        // the text assigned last before a load is the one used. It holds the fixture's address and
        // builds the same text whichever scene is asked for.
        engine::SceneManager::SetSceneBuilder(
            [this](engine::Scene& scene)
            { return engine::Content::BuildSceneFromText(scene, sceneText, "MainScene"); });
    }

    std::string sceneText = kMainScene;
};

// Loads the scene twice, because the second load must replace the destroyed locator rather than
// leave the instance empty or pointing at the old one.
TEST_F(GlobalsTest, RegistersOnEveryMainSceneLoad)
{
    ASSERT_FALSE(Globals::instance);
    ASSERT_EQ(engine::Application::TargetFrameRate(), 30);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
    Globals* first = Globals::instance.Get();
    ASSERT_NE(first, nullptr);
    // Ids, not addresses: the allocator may place the replacement where the destroyed one was.
    const uint64_t firstId = first->InstanceId();
    EXPECT_EQ(first, engine::SceneObject::FindObjectOfType<Globals>());
    // The rate was 30 just before the load, so 60 can only come from the load.
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_TRUE(engine::SceneObject::Find("Popups/Menu")) << "the default screen opens";
    // Nothing in the scene text makes the step view inactive; it is hidden in the course of
    // loading.
    EXPECT_FALSE(first->popupManager->GetPopup<PopupNav>()->stepProgressView->GetSceneObject()->ActiveSelf());
    // Popup and PopupNav both count although their objects start inactive, so the list must not be
    // limited to active children.
    EXPECT_EQ(first->popupManager->listPopup.size(), 2u);

    // Put back to 30 so that the 60 expected below proves the second load sets the rate again,
    // instead of passing on the value left by the first.
    engine::Application::SetTargetFrameRate(30);
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainScene"));
    // LoadScene, unlike LoadSceneNow above, is given a world step to take effect before the new
    // instance is read.
    world.Step();
    Globals* second = Globals::instance.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->InstanceId(), firstId);
    EXPECT_EQ(second, engine::SceneObject::FindObjectOfType<Globals>());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(
        second->popupManager->GetPopup<PopupNav>()->stepProgressView->GetSceneObject()->ActiveSelf());
}

// A Globals without any references still registers itself: the missing popup manager costs an
// error line, not the locator.
TEST_F(GlobalsTest, MissingPopupManagerIsReported)
{
    sceneText = R"({ "objects": [ { "name": "Globals", "components": [ { "type": "Globals" } ] } ] })";
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
    EXPECT_TRUE(Globals::instance);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Globals: popupManager is not set"));
}

TEST_F(GlobalsTest, ShopsInOrderAndByItemKind)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
    Globals& globals = *Globals::instance;
    // This order (hammer, texture, color, pattern) is part of the contract, and the cases below
    // index into it: expected[0] is the hammer shop, expected[3] the pattern shop.
    const std::vector<BaseShopManager*> expected = {
        globals.shopHammerManager.Get(), globals.shopTextureManager.Get(), globals.shopColorManager.Get(),
        globals.shopPatternManager.Get()};
    EXPECT_EQ(globals.GetAllShops(), expected);

    // A subclass of an item kind must reach the shop of its base, which a comparison of exact
    // types would miss.
    class GoldenHammer : public HammerData
    {
    };
    HammerData hammer;
    GoldenHammer golden;
    TextureData texture;
    ColorData color;
    PatternData pattern;
    FreeCost notAnItem;
    struct KindCase
    {
        const AbstractShopItemData* data;
        BaseShopManager* manager;
    };
    // The last row asks for null data and must get a null manager back. The row index is printed
    // on failure, since the pointers alone would not tell which kind went wrong.
    const std::vector<KindCase> cases = {{&hammer, expected[0]},  {&golden, expected[0]},
                                         {&texture, expected[1]}, {&color, expected[2]},
                                         {&pattern, expected[3]}, {nullptr, nullptr}};
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(globals.GetShopManagerForData(cases[i].data), cases[i].manager) << i;
}

// Invoke starts a routine on the locator, so a callback lives only as long as the scene that holds
// it.
TEST_F(GlobalsTest, InvokeRunsAfterTheWait)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
    int runs = 0;
    Globals::instance->Invoke(engine::WaitForSeconds(0.1f), [&] { ++runs; });
    // A null callback has to be accepted; its wait ends during the steps below, where calling it
    // unchecked would bring the test down.
    Globals::instance->Invoke(engine::WaitForNextFrame(), nullptr);
    world.Step();
    // One step is shorter than the 0.1 s wait; the 0.2 s that follow are enough to pass it once.
    EXPECT_EQ(runs, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(runs, 1);

    // A reload stops the routines of the old locator.
    Globals::instance->Invoke(engine::WaitForSeconds(0.1f), [&] { ++runs; });
    // The callback has just been queued, and the 0.5 s stepped next would be ample for its 0.1 s
    // wait. The counter stays at 1 only if the reload ends the routine.
    engine::SceneManager::LoadScene("MainScene");
    world.StepSeconds(0.5f);
    EXPECT_EQ(runs, 1);
}

/// Progress items made in code, in a configuration held by the scene's configuration manager.
class ProgressPickTest : public GlobalsTest
{
  protected:
    // Loads the scene first, since the configuration is attached to the manager of the live
    // locator. EXPECT is used because the ASSERT macros cannot return from a constructor.
    ProgressPickTest()
    {
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
        // With a total of 1 the stored amount equals the progress: 0.4 means 40 percent and 1
        // means complete.
        cost.total = 1.f;
        config.SetName("ProgressItems");
        for (int i = 0; i < 7; ++i)
        {
            auto item = std::make_unique<HammerData>();
            item->SetName("hammer" + std::to_string(i));
            item->cost = &cost;
            // The configuration gets a plain pointer while the vector below keeps ownership.
            // Moving the unique_ptr leaves the hammer at its address, so the pointer stays good as
            // the vector grows.
            config.m_shopItems.emplace_back(item.get());
            items.push_back(std::move(item));
        }
        // This link belongs to the loaded scene: a reload builds a new ConfigManager from the
        // text, which would have no configuration again.
        Globals::instance->configManager->m_progressItemsConfig = &config;
    }

    // Takes the indices that stay locked; an empty list unlocks all seven items.
    void UnlockAllBut(std::vector<int> locked)
    {
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (std::find(locked.begin(), locked.end(), i) == locked.end())
                items[i]->Unlock();
    }
    // Progress is kept in the shared cost under the item's id, so the items advance separately
    // although they point to the same cost object.
    void SetProgress(int item, float progress) { cost.SetCurrent(items[item]->Id(), progress * cost.total); }
    static int StoredStart() { return engine::Preferences::GetInt("CurrentProgressHammerId", 0); }
    static void SetStoredStart(int start) { engine::Preferences::SetInt("CurrentProgressHammerId", start); }

    // Declared before the items that point to it, so it is destroyed after them.
    ProgressCost cost;
    ProgressItemsConfig config;
    std::vector<std::unique_ptr<HammerData>> items;
};

// Items 2 and 5 are the only locked ones, so each result is either 2 or 5. The rows depend on each
// other: a row with start -1 continues from the index left by the row before, for example 6 after
// item 5 was complete.
TEST_F(ProgressPickTest, NextItemMovesTheStoredStartAndWrapsAround)
{
    UnlockAllBut({2, 5});
    struct Step
    {
        int start; // -1: keep what the previous call stored
        float progressOf5;
        int expectedItem;
        int expectedStart;
    };
    const std::vector<Step> steps = {
        {3, 0.4f, 5, 5}, // found from the stored start on, not yet complete
        {-1, 1.f, 5, 6}, // complete: returned once more, the next search starts after it
        {-1, 1.f, 2, 2}, // nothing locked from 6 on: wraps to the start of the list
        {99, 0.f, 2, 2}, // a start beyond the end searches from 0
        {-5, 0.f, 2, 2}, // so does a negative one
    };
    for (size_t i = 0; i < steps.size(); ++i)
    {
        // As -1 means "keep", the row for a negative start uses -5 instead.
        if (steps[i].start != -1)
            SetStoredStart(steps[i].start);
        SetProgress(5, steps[i].progressOf5);
        AbstractShopItemData* item = Globals::instance->GetTargetProgressHammerData();
        // Stops the test here, since the later rows build on the index this call stored.
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item, items[steps[i].expectedItem].get()) << i;
        EXPECT_EQ(StoredStart(), steps[i].expectedStart) << i;
    }
}

// A search that finds nothing must leave the stored start alone, here 3.
TEST_F(ProgressPickTest, NothingLockedGivesNoItem)
{
    UnlockAllBut({});
    SetStoredStart(3);
    EXPECT_EQ(Globals::instance->GetTargetProgressHammerData(), nullptr);
    EXPECT_EQ(Globals::instance->GetTargetProgressData(), nullptr);
    EXPECT_EQ(StoredStart(), 3);
}

// Item 1 is locked but complete, so the search passes over it to item 4 at 0.5. The hammer lookup
// differs: it hands out a complete item once more.
TEST_F(ProgressPickTest, ShopCellItemIsTheFirstIncompleteLockedOne)
{
    UnlockAllBut({1, 4, 6});
    SetProgress(1, 1.f);
    SetProgress(4, 0.5f);
    EXPECT_EQ(Globals::instance->GetTargetProgressData(), items[4].get());
    EXPECT_EQ(cost.GetCurrent(items[1]->Id()), 1.f) << "nothing is reset while one is incomplete";
}

// When each locked item is complete, their progress goes back to 0 and the round begins again at
// the first, item 1. Item 6 at 1.5 shows that an amount above the total counts as complete too.
TEST_F(ProgressPickTest, AllLockedCompleteAreResetAndTheFirstReturned)
{
    UnlockAllBut({1, 4, 6});
    for (int i : {1, 4, 6})
        SetProgress(i, i == 6 ? 1.5f : 1.f);
    SetProgress(0, 0.7f);
    EXPECT_EQ(Globals::instance->GetTargetProgressData(), items[1].get());
    for (int i : {1, 4, 6})
        EXPECT_EQ(cost.GetCurrent(items[i]->Id()), 0.f) << i;
    EXPECT_EQ(cost.GetCurrent(items[0]->Id()), 0.7f) << "unlocked items keep their progress";
}

TEST_F(ProgressPickTest, LockedItemWithoutProgressPriceIsSkippedWithAnError)
{
    // A cost that is not a ProgressCost, so an item carrying it has no progress to measure.
    class OtherCost : public AbstractCost
    {
      public:
        bool CanUnlock() const override { return true; }
        void Unlock(UnlockCallBack, Mediation::VideoHandler::Type) override {}
    } other;
    UnlockAllBut({2, 5});
    items[2]->cost = &other;
    // Starting at 0 makes item 2 the first locked item met, so reaching item 5 proves that it was
    // skipped.
    SetStoredStart(0);
    SetProgress(5, 0.2f);
    EXPECT_EQ(Globals::instance->GetTargetProgressHammerData(), items[5].get());
    EXPECT_EQ(StoredStart(), 5);
    EXPECT_EQ(Globals::instance->GetTargetProgressData(), items[5].get());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Progress item hammer2 has no progress price; it is skipped"));

    // With no locked progress item left there is nothing to pick.
    items[5]->cost = &other;
    EXPECT_EQ(Globals::instance->GetTargetProgressHammerData(), nullptr);
    EXPECT_EQ(Globals::instance->GetTargetProgressData(), nullptr);
}

// Uses the plain fixture because ProgressPickTest would attach a configuration. Both lookups must
// return null and log instead of following the unset reference.
TEST_F(GlobalsTest, ProgressLookupsWithoutConfigurationAreReported)
{
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainScene"));
    EXPECT_EQ(Globals::instance->GetTargetProgressHammerData(), nullptr);
    EXPECT_EQ(Globals::instance->GetTargetProgressData(), nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Globals: the progress items configuration is not set"));
}
} // namespace
