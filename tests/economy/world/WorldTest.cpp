/*
 * Checks the world's currencies, level and XP through to the storage that keeps them, along with
 * start-up and saving. Each test gets a new world over an empty storage folder, and one list
 * collects both the global bus events and the world's own change flags, so the order between the
 * two channels can be compared. Level and XP also pass through static caches shared by all worlds,
 * which is why storage and caches are reset together.
 */
#include "economy/world/World.h"
#include "../EconomyTestSupport.h"
#include "core/CoreTestSupport.h"
#include "core/events/EventDispatcher.h"
#include "core/storage/BinaryDataStorage.h"
#include "economy/declaring/Parameters.h"
#include "economy/world/ParameterSelector.h"
#include "engine/content/Content.h"
#include "engine/platform/Application.h"

#include <functional>

namespace
{
using namespace Velmar;

/// A world over a fresh settings storage in a temporary folder; records the bus events of the
/// currencies and the world's change flags in one list, in the order they happen.
class WorldTest : public economytest::EconomyTest
{
  protected:
    using Handler = EventDispatcher::Handler;
    // The same list drives adding and removing the listeners, so a key added here is also cleaned
    // up.
    static constexpr EventType Keys[] = {EventType::GoldChanged, EventType::LevelChanged,
                                         EventType::XpChanged, EventType::DiamondChanged};

    void SetUp() override
    {
        EconomyTest::SetUp();
        // No content: the resource "World" does not exist here.
        previousRoot = engine::Content::Root();
        // The content root is global state, so the previous one is kept above and restored in the
        // teardown.
        engine::Content::SetRoot(folder.Path());
        engine::Application::SetPersistentDataPath(folder.Path());
        BinaryDataStorage::ResetInstanceForTests();
        World::ResetCaches();
        world = std::make_unique<World>();
        for (EventType key : Keys)
            EventDispatcher::Instance().AddListener(key, BusHandler(), 0);
        // The world's flags go into the same list as the bus events; separate lists would lose the
        // order between them.
        token =
            world->OnChanged.Subscribe([this](World&, const std::string& flag) { events.push_back(flag); });
    }
    void TearDown() override
    {
        // The dispatcher outlives the test, while the handlers capture this fixture. Left
        // registered, they would write into a destroyed object on the next currency change.
        for (EventType key : Keys)
            EventDispatcher::Instance().RemoveListener(key, BusHandler());
        world.reset();
        World::SetCurrent(nullptr);
        World::ResetCaches();
        BinaryDataStorage::ResetInstanceForTests();
        engine::Content::SetRoot(previousRoot);
    }

    // Builds a new handler on each call, for adding as well as for removing, so the owner and the
    // name must be the same both times. Bus entries get the prefix "bus " to tell them from the
    // plain flags of the world.
    Handler BusHandler()
    {
        return Handler(this, "WorldTest",
                       [this](EventType key, const std::any&) { events.push_back("bus " + ToText(key)); });
    }

    coretest::TempFolder folder;
    std::string previousRoot;
    std::unique_ptr<World> world;
    std::vector<std::string> events;
    ChangedEvent::Token token = 0;
};

TEST_F(WorldTest, EachCurrencyIsStoredUnderItsKeyAndAnnouncedBusFirst)
{
    // One currency per row: its storage key, how to write and read it, and the two events expected
    // from a single write. The level is an integer and is widened to double so that all rows share
    // one type.
    struct Row
    {
        const char* key;
        std::function<void(World&)> write;
        std::function<double(World&)> read;
        double value;
        std::vector<std::string> events;
    };
    const std::vector<Row> rows = {
        {"__gold__",
         [](World& w) { w.SetGold(12.5); },
         [](World& w) { return w.Gold(); },
         12.5,
         {"bus GoldChanged", "gold"}},
        {"__diamond__",
         [](World& w) { w.SetDiamond(3); },
         [](World& w) { return w.Diamond(); },
         3,
         {"bus DiamondChanged", "diamond"}},
        {"__level__",
         [](World& w) { w.SetLevel(7); },
         [](World& w) { return w.Level(); },
         7,
         {"bus LevelChanged", "level"}},
        {"__xp__",
         [](World& w) { w.SetXP(40); },
         [](World& w) { return w.XP(); },
         40,
         {"bus XpChanged", "xp"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.key);
        // The list is shared by the rows, so it is emptied to leave only the events of this write.
        events.clear();
        row.write(*world);
        EXPECT_EQ(events, row.events);
        const StorageValue* stored = BinaryDataStorage::Instance().Data().Find(row.key);
        // The lookup proves that the write reached the storage under this key; the value itself is
        // compared through the world's getter below.
        ASSERT_NE(stored, nullptr);
        EXPECT_DOUBLE_EQ(row.read(*world), row.value);
    }
}

TEST_F(WorldTest, AmountsAreRoundedHalfToEvenAndOnlyPositiveOnesCount)
{
    struct Row
    {
        double amount;
        double gold; // after adding to 0
        bool announced;
    };
    // The sign is tested before rounding: 0.4 is positive, so it is announced even though it
    // rounds to 0 and leaves the gold as it was, while 0 and -3 are ignored without an event. The
    // ties 1.5 and 2.5 both give 2, because half goes to the even neighbour.
    const std::vector<Row> rows = {
        {1.5, 2, true}, {2.5, 2, true}, {0.5, 0, true}, {2.6, 3, true},
        {0.4, 0, true}, {0, 0, false},  {-3, 0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.amount);
        world->SetGold(0);
        // Setting the gold to 0 announces too, so its events are dropped before the call under
        // test.
        events.clear();
        world->AddGold(row.amount);
        EXPECT_DOUBLE_EQ(world->Gold(), row.gold);
        // An announced change makes two entries, one from the bus and one from the world.
        EXPECT_EQ(events.size(), row.announced ? 2u : 0u);
    }

    world->SetGold(3);
    world->SpendGold(5);
    EXPECT_DOUBLE_EQ(world->Gold(), -2) << "spending does not test the balance";
    // A negative amount is ignored when spending as well; otherwise -2 would rise to 2.
    world->SpendGold(-4);
    EXPECT_DOUBLE_EQ(world->Gold(), -2);

    // Both ties round to 2 here: 2.5 goes down and 1.5 goes up, so the balance ends at 0. The XP
    // below goes from 3.5 up to 4.
    world->AddDiamond(2.5);
    world->SpendDiamond(1.5);
    EXPECT_DOUBLE_EQ(world->Diamond(), 0);
    world->AddXp(3.5);
    EXPECT_DOUBLE_EQ(world->XP(), 4);
}

TEST_F(WorldTest, AFreshStorageStartsAtLevelOneAndLevelAndXpAreCached)
{
    // These first reads matter beyond their results: they fill the static caches that the later
    // part of the test relies on.
    EXPECT_EQ(world->Level(), 1);
    EXPECT_DOUBLE_EQ(world->XP(), 0);
    world->LevelUp();
    EXPECT_EQ(world->Level(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"bus LevelChanged", "level"}));

    // Writes that bypass the world are not seen once the caches are filled.
    World::DataStorage().SetXP(9);
    World::DataStorage().SetLevel(5);
    EXPECT_DOUBLE_EQ(world->XP(), 0);
    EXPECT_EQ(world->Level(), 2);
    World other;
    EXPECT_DOUBLE_EQ(other.XP(), 0) << "the caches are shared by every world";

    // After the reset the next reads go back to the storage, so the values 9 and 5 written around
    // the world show up.
    World::ResetCaches();
    EXPECT_DOUBLE_EQ(world->XP(), 9);
    EXPECT_EQ(world->Level(), 5);

    world->Reset();
    EXPECT_DOUBLE_EQ(world->XP(), 0) << "the editor's reset clears XP through its setter";
}

TEST_F(WorldTest, BootingCreatesTheGlobalSetThatSelectorsRead)
{
    // The selector is built once and kept through the whole test. It looks its parameter up on
    // each call, so an earlier failure doesn't stick once the world has its set.
    ParameterSelector selector{"VideoGoldMultiplier"};
    EXPECT_EQ(selector.Parameter(), nullptr) << "no world";
    EXPECT_EQ(Errors().size(), 1u) << "the missing resource is logged";
    World::SetCurrent(world.get());
    EXPECT_EQ(selector.Parameter(), nullptr) << "a world that has not woken has no set";

    // Waking creates the parameter set and links it back to the world but leaves the state at
    // None; only the boot call moves it to Operating.
    world->Wakeup();
    EXPECT_EQ(world->CurrentState(), World::State::None);
    ASSERT_NE(world->GetParameters(), nullptr);
    EXPECT_EQ(world->GetParameters()->GetWorld(), world.get());
    world->Boostrap();
    EXPECT_EQ(world->CurrentState(), World::State::Operating);

    ParameterPtr node = selector.Parameter();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node, (*world->GetParameters())["VideoGoldMultiplier"]);
    // An untouched multiplier is 1, so it leaves what it multiplies unchanged.
    EXPECT_DOUBLE_EQ(node->Value(), 1);
    EXPECT_EQ(ParameterSelector{"Nope"}.Parameter(), nullptr);
    // Still the single error from the first lookup: neither a world without a set nor an unknown
    // parameter name logs one.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(WorldTest, SaveWritesTheSettingsFile)
{
    world->AddGold(10);
    ASSERT_TRUE(world->Save());
    // Dropping the storage instance and the caches removes the copies in memory, so the 10 read by
    // a new world must come from the file.
    BinaryDataStorage::ResetInstanceForTests();
    World::ResetCaches();
    EXPECT_DOUBLE_EQ(World().Gold(), 10);
}
} // namespace
