/*
 * Exercises the shop managers without any views: which item is current, what is written to the
 * save, and when the change event is raised. The fixture owns five hammer items and builds shops
 * over a chosen order of them, and the tests then compare three things after each step: the item
 * in memory, the id under the shop's key and the number of events. Memory and save can differ,
 * since a bonus item becomes current without being stored. The order of set-up matters, because a
 * shop reads the stored choice when its object is enabled.
 */
#include "ShopTestSupport.h"

#include "engine/object/SceneObject.h"
#include "screens/shop/ShopColorManager.h"
#include "screens/shop/ShopHammerManager.h"
#include "screens/shop/ShopPatternManager.h"
#include "screens/shop/ShopTextureManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

/// A hammer shop of five items: a free one, two gold ones, a progress one and a bonus item last.
class ShopManagerTest : public shoptest::ShopTest
{
  protected:
    ShopManagerTest()
    {
        gold.gold = 100;
        progress.total = 3;
        // Tests refer to the items by their position here, and gold is shared by three of them, so
        // a change to its price would reach Iron, Golden and Bonus together.
        const std::vector<std::pair<const char*, AbstractCost*>> items = {
            {"Wooden", &free}, {"Iron", &gold}, {"Golden", &gold}, {"Crystal", &progress}, {"Bonus", &gold}};
        for (const auto& [name, cost] : items)
        {
            auto item = std::make_unique<HammerData>();
            item->SetName(name);
            item->cost = cost;
            hammers.push_back(std::move(item));
        }
        hammers.back()->isBonusItem = true;
    }

    /// The shop on a new object, enabled (so it has read the stored choice), counting its events.
    ShopHammerManager& Shop(std::vector<int> order = {0, 1, 2, 3, 4})
    {
        engine::SceneObject* object = engine::SceneObject::Create("Shops");
        // The object stays inactive until the list is filled and the counter is attached. Enabling
        // it reads the stored choice and may raise the event, so an earlier enable would find an
        // empty list and its event would go uncounted.
        object->SetActive(false);
        auto* shop = object->AddComponent<ShopHammerManager>();
        for (int i : order)
            shop->allData.emplace_back(hammers[static_cast<size_t>(i)].get());
        shop->AddOnCurrentItemChange([this] { ++changes; });
        object->SetActive(true);
        return *shop;
    }
    // The default tells a missing key from a stored empty string, which some of the fallback rows
    // expect.
    static std::string Stored() { return DataStoreAge::GetData<std::string>(Key, "<none>"); }
    static bool HasStored() { return DataStoreAge::CurrentData().dict.ContainsKey(Key); }
    HammerData* Item(int i) { return hammers[static_cast<size_t>(i)].get(); }

    static constexpr const char* Key = "ShopShopHammerManagerCurrent";
    FreeCost free;
    GoldCost gold;
    ProgressCost progress;
    std::vector<std::unique_ptr<HammerData>> hammers;
    int changes = 0;
};

// The keys are spelled out as literals because a save made under another key would no longer be
// found after a rename.
TEST_F(ShopManagerTest, StoredKeysAreTheBareConcatenations)
{
    ShopHammerManager& hammers = Shop();
    EXPECT_EQ(hammers.SaveKey(), Key);
    struct Row
    {
        std::string expected;
        std::string actual;
    };
    engine::SceneObject* other = engine::SceneObject::Create("Other");
    const std::vector<Row> rows = {
        {"ShopShopTextureManagerCurrent", other->AddComponent<ShopTextureManager>()->SaveKey()},
        {"ShopShopColorManagerCurrent", other->AddComponent<ShopColorManager>()->SaveKey()},
        {"ShopShopPatternManagerCurrent", other->AddComponent<ShopPatternManager>()->SaveKey()},
        {"ProgressOfCrystal", ProgressCost::KeyOf("Crystal")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected);

    Item(1)->Unlock();
    // std::get throws when the stored value is not a bool, so this checks the type of the flag as
    // well as its value.
    EXPECT_TRUE(std::get<bool>(*DataStoreAge::CurrentData().dict.Find("ItemUnlockedIron")));
    hammers.SelectItem(Item(1));
    EXPECT_EQ(Stored(), "Iron");
}

TEST_F(ShopManagerTest, WhichReadsMarkTheSaveDirty)
{
    struct Row
    {
        const char* name;
        std::function<void()> read;
        bool dirty;
        const char* storedKey; // null: nothing stored
    };
    // The rows share one save and depend on their order. The second row stores Iron's flag just by
    // reading it, so the third finds it there and leaves the save clean; the two shop rows work
    // the same way with the current choice. The last row writes "Wooden" over the "Wooden" already
    // stored, which shows that a write marks the save dirty even when the value is the same.
    const std::vector<Row> rows = {
        {"free item's flag", [this] { EXPECT_TRUE(Item(0)->Unlocked()); }, false, nullptr},
        {"new item's flag", [this] { EXPECT_FALSE(Item(1)->Unlocked()); }, true, "ItemUnlockedIron"},
        {"known item's flag", [this] { EXPECT_FALSE(Item(1)->Unlocked()); }, false, "ItemUnlockedIron"},
        {"new progress", [this] { EXPECT_EQ(progress.GetCurrent("Crystal"), 0.f); }, true,
         "ProgressOfCrystal"},
        {"progress ratio", [this] { EXPECT_EQ(progress.GetProgress("Crystal"), 0.f); }, false,
         "ProgressOfCrystal"},
        {"the shop's enable on a fresh save", [this] { Shop(); }, true, Key},
        {"the shop's enable with a stored choice", [this] { Shop(); }, false, Key},
        {"the current item when stored", [] { DataStoreAge::SetData(Key, std::string("Wooden")); }, true,
         Key},
    };
    for (const Row& row : rows)
    {
        // Saving first clears the mark left by the row before, so the check below sees just this
        // row's read.
        ASSERT_TRUE(DataStoreAge::SaveData(true));
        ASSERT_FALSE(DataStoreAge::IsDataChanged());
        row.read();
        EXPECT_EQ(DataStoreAge::IsDataChanged(), row.dirty) << row.name;
        if (row.storedKey)
        {
            EXPECT_TRUE(DataStoreAge::CurrentData().dict.ContainsKey(row.storedKey)) << row.name;
        }
    }
    EXPECT_FALSE(DataStoreAge::CurrentData().dict.ContainsKey("ItemUnlockedWooden"));

    // Unlocking a free item still writes its flag.
    Item(0)->Unlock();
    EXPECT_TRUE(DataStoreAge::CurrentData().dict.ContainsKey("ItemUnlockedWooden"));
}

TEST_F(ShopManagerTest, CurrentDataFallsBackToTheFirstUnlockedItem)
{
    struct Row
    {
        const char* name;
        const char* stored;      // null: a fresh save
        std::vector<int> unlock; // besides the free item
        std::vector<int> order;
        int expected;
        const char* storedAfter; // null: nothing stored
        int events;
    };
    // The expected number is an index into the fixture's items, not a position in the row's order.
    // With the order {1, 2, 0} Iron is locked and Golden unlocked, so Golden wins although the
    // free Wooden comes later. When everything is locked the first item is returned, with an empty
    // id stored and no event.
    const std::vector<Row> rows = {
        {"fresh save", nullptr, {}, {0, 1, 2, 3, 4}, 0, "Wooden", 1},
        {"stored choice", "Golden", {2}, {0, 1, 2, 3, 4}, 2, "Golden", 0},
        {"stored locked choice stays", "Iron", {}, {0, 1, 2, 3, 4}, 1, "Iron", 0},
        {"unknown stored id", "Renamed", {2}, {1, 2, 0}, 2, "Golden", 1},
        {"case differs", "wooden", {}, {0, 1}, 0, "Wooden", 1},
        {"all locked", nullptr, {}, {1, 2, 3}, 1, "", 0},
        {"bonus item first unlocked", nullptr, {4}, {1, 4}, 4, "", 1},
    };
    for (const Row& row : rows)
    {
        // Starting from an empty save drops the flags unlocked by the row before. The stored id
        // and the unlocks must be in place before Shop(), which reads them on enabling.
        DataStoreAge::ResetForTests();
        DataStoreAge::LoadData();
        if (row.stored)
            DataStoreAge::SetData(Key, std::string(row.stored));
        for (int i : row.unlock)
            Item(i)->Unlock();
        changes = 0;
        ShopHammerManager& shop = Shop(row.order);
        EXPECT_EQ(shop.CurrentData(), Item(row.expected)) << row.name;
        EXPECT_EQ(shop.CurrentData(), Item(row.expected)) << row.name << ": the same again";
        EXPECT_EQ(Stored(), row.storedAfter) << row.name;
        EXPECT_EQ(changes, row.events) << row.name;
    }
}

TEST_F(ShopManagerTest, ABonusItemIsCurrentOnlyInMemory)
{
    Item(4)->Unlock();
    ShopHammerManager& shop = Shop();
    // A regular choice goes into the save first, so the test can tell that the bonus item replaces
    // it in memory alone.
    shop.SelectItem(Item(0));
    changes = 0;
    shop.SelectItem(Item(4));
    EXPECT_EQ(shop.CurrentData(), Item(4));
    EXPECT_EQ(shop.CurrentIdInMemory(), "Bonus");
    EXPECT_EQ(Stored(), "Wooden");
    EXPECT_EQ(changes, 1);
    shop.SelectItem(Item(4));
    EXPECT_EQ(changes, 2) << "raised again for the item that is current already";

    // The next enable (a scene load) brings back the stored regular choice.
    shop.GetSceneObject()->SetActive(false);
    // Enabling reads "Wooden" from the save again and drops the bonus choice without raising the
    // event, so the count stays at 2.
    shop.GetSceneObject()->SetActive(true);
    EXPECT_EQ(shop.CurrentData(), Item(0));
    EXPECT_EQ(changes, 2);
}

TEST_F(ShopManagerTest, UnlockingAndTheProgressList)
{
    ShopHammerManager& shop = Shop();
    // Wooden is free and counts as unlocked, so Iron is the first candidate.
    EXPECT_EQ(shop.NewItemCanUnlock(), Item(1));
    EXPECT_EQ(shop.GetAllHammerDataNeedOpenByProgress(), (std::vector<HammerData*>{Item(3)}));
    EXPECT_EQ(shop.GetAllDataNeedOpenByProgress(), (std::vector<AbstractShopItemData*>{Item(3)}));

    // Unlocking a new item also selects and stores it, unlike UnlockAllItems below, which leaves
    // the choice alone.
    EXPECT_TRUE(shop.UnlockNewItem());
    EXPECT_TRUE(Item(1)->Unlocked());
    EXPECT_EQ(shop.CurrentData(), Item(1));
    EXPECT_EQ(Stored(), "Iron");

    changes = 0;
    shop.UnlockAllItems();
    for (const auto& item : hammers)
        EXPECT_TRUE(item->Unlocked()) << item->Id();
    EXPECT_EQ(shop.CurrentData(), Item(1)) << "the current item stays";
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(shop.NewItemCanUnlock(), nullptr);
    EXPECT_FALSE(shop.UnlockNewItem());
    EXPECT_TRUE(shop.GetAllDataNeedOpenByProgress().empty());
}

TEST_F(ShopManagerTest, SelectingAnotherShopsItemOrNothingIsRefused)
{
    ShopHammerManager& shop = Shop();
    shop.SelectItem(Item(0));
    changes = 0;
    ColorData paint;
    paint.SetName("Red");
    shop.SelectItem(&paint);
    shop.SelectItem(nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Stored(), "Wooden");
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 2u);
}

TEST_F(ShopManagerTest, ListenersMayLeaveWhileTheEventRuns)
{
    ShopHammerManager& shop = Shop();
    std::vector<std::string> calls;
    int second = 0;
    // The first listener removes the second during the first event, yet the second is still called
    // in that round and is gone from the next. The id is captured by reference because it is known
    // only after the second listener has been added. The last selection comes after the first
    // listener has left too, so it adds nothing to the list.
    const int first = shop.AddOnCurrentItemChange(
        [&]
        {
            calls.push_back("first");
            shop.RemoveOnCurrentItemChange(second);
        });
    second = shop.AddOnCurrentItemChange([&] { calls.push_back("second"); });
    shop.SelectItem(Item(0));
    shop.SelectItem(Item(0));
    shop.RemoveOnCurrentItemChange(first);
    shop.SelectItem(Item(0));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

/// The kind-specific members over small lists of their own.
TEST_F(ShopManagerTest, TextureAndPatternShopExtras)
{
    engine::SceneObject* object = engine::SceneObject::Create("Shops");
    auto* textures = object->AddComponent<ShopTextureManager>();
    auto* patterns = object->AddComponent<ShopPatternManager>();
    TextureData paper, kraft;
    paper.SetName("Paper");
    paper.cost = &free;
    kraft.SetName("Kraft");
    kraft.cost = &gold;
    textures->allData = {&paper, &kraft};
    // The answer follows the items' flags at the time of the call, so unlocking Kraft, the one
    // locked item, turns it to false.
    EXPECT_TRUE(textures->HaveLockedItem());
    kraft.Unlock();
    EXPECT_FALSE(textures->HaveLockedItem());

    PatternData plain, stripes;
    plain.SetName("Plain");
    plain.cost = &free;
    stripes.SetName("Stripes");
    stripes.cost = &free;
    patterns->allData = {&plain, &stripes};
    EXPECT_TRUE(patterns->IsDefaultPattern()) << "a fresh save chooses no pattern";
    patterns->SelectItem(&stripes);
    EXPECT_FALSE(patterns->IsDefaultPattern());
    // Choosing the first pattern explicitly counts as the default too, not just having chosen
    // none.
    patterns->SetCurrentData(patterns->FirstData()); // the level start
    EXPECT_TRUE(patterns->IsDefaultPattern());
}

} // namespace
