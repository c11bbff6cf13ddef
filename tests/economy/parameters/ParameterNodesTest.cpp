/*
 * Exercises the nodes that hold, limit or forward a value, and the change event they share. One
 * table runs the same steps for the plain, bound, constant and clamped kinds: read, write, read
 * again, then compare events, description and console lines. Separate tests cover bridges, writes
 * through a clamped node, and nodes without a source. The last two fix what happens when
 * subscriptions or whole nodes disappear while an event is being raised.
 */
#include "../EconomyTestSupport.h"
#include "economy/parameters/BridgeParameter.h"
#include "economy/parameters/ParameterErrors.h"

#include <functional>
#include <stdexcept>

namespace
{
using namespace Velmar;
using economytest::ChangeRecorder;
using economytest::Param;

class ParameterNodesTest : public economytest::EconomyTest
{
};

struct WriteRow
{
    const char* label;
    // The list keeps helper nodes, such as the source of a clamped node, alive for the whole row.
    std::function<ParameterPtr(std::vector<ParameterPtr>& keep)> make;
    double before;
    double write;
    double after;
    size_t events;
    std::string description;
    // Error lines expected over the whole row, construction included; empty means the console must
    // stay silent.
    std::vector<std::string> errors;
};

// Per kind: what a fresh node reads, what a write leaves, how many change events it raises and how
// the node describes itself.
TEST_F(ParameterNodesTest, KindsReadWriteNotifyAndDescribeThemselves)
{
    const auto clampedOver = [](double source, double min, double max)
    {
        // Captures by value because the numbers belong to a call that has ended when the row runs.
        // Each run makes a source of its own.
        return [=](std::vector<ParameterPtr>& keep) -> ParameterPtr
        {
            keep.push_back(Param("src", source));
            return std::make_shared<ClampedParameter>("cl", keep.back(), min, max);
        };
    };
    // Swapped ends are not sorted. A bound node built with 5 and 2 acts like the range 5 to 5:
    // both 7 and 4 end as 5. A clamped node with min 5 and max 2 lets the floor win first: 4 is
    // below 5 and reads 5, while 6 is not below 5 but above 2 and reads 2. In a description the
    // bounds are shortened, 0.25 to 0.3 and 2500 to 2.5k.
    const std::vector<WriteRow> rows = {
        {"a plain write", [](auto&) { return Param("p", 2); }, 2, 5, 5, 1, "p (Velmar.Parameter)", {}},
        {"the value it holds notifies again",
         [](auto&) { return Param("p", 2); },
         2,
         2,
         2,
         1,
         "p (Velmar.Parameter)",
         {}},
        {"default bound node above its top",
         [](auto&) { return std::make_shared<BoundParameter>(); },
         0,
         1.5,
         1,
         1,
         " (Velmar.BoundParameter)",
         {}},
        {"default bound node below its floor",
         [](auto&) { return std::make_shared<BoundParameter>(); },
         0,
         -1,
         0,
         1,
         " (Velmar.BoundParameter)",
         {}},
        {"bound node inside its bounds",
         [](auto&) { return std::make_shared<BoundParameter>("b", 0, 10); },
         0,
         3,
         3,
         1,
         "b (Velmar.BoundParameter)",
         {}},
        {"bound node built with its ends swapped, above",
         [](auto&) { return std::make_shared<BoundParameter>("b", 5, 2); },
         5,
         7,
         5,
         1,
         "b (Velmar.BoundParameter)",
         {}},
        {"bound node built with its ends swapped, below",
         [](auto&) { return std::make_shared<BoundParameter>("b", 5, 2); },
         5,
         4,
         5,
         1,
         "b (Velmar.BoundParameter)",
         {}},
        {"constant refuses and still notifies",
         [](auto&) { return std::make_shared<ConstantParameter>("c", 3); },
         3,
         9,
         3,
         1,
         "c (Velmar.ConstantParameter)",
         {"Cannot change value of Velmar.ConstantParameter"}},
        {"unnamed constant",
         [](auto&) { return std::make_shared<ConstantParameter>(4); },
         4,
         1,
         4,
         1,
         " (Velmar.ConstantParameter)",
         {"Cannot change value of Velmar.ConstantParameter"}},
        {"clamped reads its source clamped and writes it unclamped",
         clampedOver(10, 0, 5),
         5,
         3,
         3,
         1,
         "cl (Velmar.ClampedParameter, source=src, min=0, max=5)",
         {}},
        {"clamped with reversed bounds, a large write",
         clampedOver(4, 5, 2),
         5,
         6,
         2,
         1,
         "cl (Velmar.ClampedParameter, source=src, min=5, max=2)",
         {}},
        {"clamped bounds as number text",
         clampedOver(1, 0.25, 2500),
         1,
         1,
         1,
         1,
         "cl (Velmar.ClampedParameter, source=src, min=0.3, max=2.5k)",
         {}},
    };
    for (const WriteRow& row : rows)
    {
        SCOPED_TRACE(row.label);
        engine::ConsoleCapture capture;
        std::vector<ParameterPtr> keep;
        ParameterPtr node = row.make(keep);
        // Attached after the node is built and before the write, so the count covers the write
        // alone.
        ChangeRecorder changes(node);

        EXPECT_DOUBLE_EQ(node->Value(), row.before);
        node->SetValue(row.write);
        EXPECT_DOUBLE_EQ(node->Value(), row.after);
        // Must stop the test on a wrong count, since taking the front of an empty sender list is
        // undefined.
        ASSERT_EQ(changes.Count(), row.events);
        EXPECT_EQ(changes.senders.front(), node.get()) << "listeners get the node itself";
        EXPECT_EQ(node->Description(), row.description);
        EXPECT_EQ(capture.Texts(engine::LogLevel::Error), row.errors);
    }
}

TEST_F(ParameterNodesTest, BridgeForwardsItsSourceAndRefusesWrites)
{
    auto bridge = std::make_shared<BridgeParameter>("br", nullptr, 7);
    ChangeRecorder changes(bridge);
    EXPECT_DOUBLE_EQ(bridge->Value(), 7) << "no source: the default value";
    EXPECT_EQ(bridge->Description(), "br (Velmar.BridgeParameter, source=)");

    auto first = Param("first", 1);
    auto second = Param("second", 2);
    // Setting the first source raises nothing either: the count is still 1 after the write to it
    // below.
    bridge->SetSource(first);
    EXPECT_DOUBLE_EQ(bridge->Value(), 1);
    EXPECT_EQ(bridge->Description(), "br (Velmar.BridgeParameter, source=first)");
    first->SetValue(3);
    ASSERT_EQ(changes.Count(), 1u);
    EXPECT_EQ(changes.senders[0], bridge.get()) << "listeners of a bridge receive the bridge, not its source";

    bridge->SetSource(second);
    EXPECT_EQ(changes.Count(), 1u) << "swapping the source raises nothing";
    EXPECT_EQ(first->Changed().Count(), 0u) << "subscribed to exactly its current source";
    // Were the old source still subscribed, this write would make the count 2.
    first->SetValue(4);
    EXPECT_EQ(changes.Count(), 1u);
    second->SetValue(5);
    EXPECT_EQ(changes.Count(), 2u);
    EXPECT_DOUBLE_EQ(bridge->Value(), 5);

    // A bridge throws where a constant only logs, and the write does not go through to its source.
    EXPECT_THROW(bridge->SetValue(1), NotImplementedError);
    EXPECT_DOUBLE_EQ(second->Value(), 5) << "a refused write stores nothing";
    EXPECT_EQ(changes.Count(), 2u) << "and raises nothing";

    // Without a source the bridge lets go of its last subscription and falls back to the default
    // given at construction.
    bridge->SetSource(nullptr);
    EXPECT_EQ(second->Changed().Count(), 0u);
    EXPECT_DOUBLE_EQ(bridge->Value(), 7);
}

TEST_F(ParameterNodesTest, ClampedWritesReachListenersThroughTheSourceAndNeedOne)
{
    auto source = Param("src", 0);
    auto clamped = std::make_shared<ClampedParameter>("cl", source, 0, 1);
    ChangeRecorder sourceChanges(source);
    ChangeRecorder clampedChanges(clamped);

    // The 8 goes to the source as it is, the source raises its event, and the clamped node passes
    // that on under its own name. It raises nothing more for the write itself, so its listeners
    // hear one event. The limit is applied on reading: 8 reads as 1.
    clamped->SetValue(8);
    EXPECT_DOUBLE_EQ(source->Value(), 8) << "the write is not clamped";
    EXPECT_DOUBLE_EQ(clamped->Value(), 1);
    EXPECT_EQ(sourceChanges.Count(), 1u);
    ASSERT_EQ(clampedChanges.Count(), 1u);
    EXPECT_EQ(clampedChanges.senders[0], clamped.get());

    // A missing source is accepted at construction and on reading; only a write fails, as there is
    // no node to take it.
    auto orphan = std::make_shared<ClampedParameter>("lone", nullptr, 0, 1);
    EXPECT_DOUBLE_EQ(orphan->Value(), 0) << "default value 0, inside the bounds";
    EXPECT_THROW(orphan->SetValue(1), std::logic_error);
}

// The change event's rules: the list as it was when the raise began, repeat subscriptions, one
// occurrence per unsubscribe, and no call into an owner that is gone.
TEST_F(ParameterNodesTest, ChangeEventsRunOverTheListAsItWasWhenTheRaiseBegan)
{
    auto node = Param("p", 0);
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference, because its real value
    // is known only after the second subscription.
    ChangedEvent::Token second = 0;
    const ChangedEvent::Token first = node->Changed().Subscribe(
        [&](IParameter&)
        {
            calls.push_back("first");
            // Takes effect from the next raise. During that one the handler runs again with a
            // token already removed, and this does no harm to the raise.
            node->Changed().Unsubscribe(second);
        });
    second = node->Changed().Subscribe([&](IParameter&) { calls.push_back("second"); });

    node->SetValue(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}))
        << "removed during the raise, still called";
    calls.clear();
    node->SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    node->Changed().Unsubscribe(first);

    int owned = 0;
    // Serves only by its address, which together with the number 0 forms the key of a
    // subscription; its value does not matter.
    const int owner = 0;
    // Ties the subscriptions to the lifetime of this object, which lives to the end of the test,
    // so both handlers stay active until they are removed.
    auto life = std::make_shared<int>(0);
    node->Changed().Subscribe(&owner, 0, life, [&](IParameter&) { ++owned; });
    node->Changed().Subscribe(&owner, 0, life, [&](IParameter&) { ++owned; });
    node->SetValue(3);
    EXPECT_EQ(owned, 2) << "a repeat subscription is a second occurrence";
    EXPECT_TRUE(node->Changed().Unsubscribe(&owner, 0));
    // One of the two equal subscriptions is left, so the total grows by one, from 2 to 3.
    node->SetValue(4);
    EXPECT_EQ(owned, 3) << "one unsubscribe removes one occurrence";
    EXPECT_TRUE(node->Changed().Unsubscribe(&owner, 0));
    EXPECT_FALSE(node->Changed().Unsubscribe(&owner, 0)) << "an unknown key is ignored";
    EXPECT_EQ(node->Changed().Count(), 0u);
}

TEST_F(ParameterNodesTest, AHandlerOfANodeDestroyedDuringARaiseIsSkipped)
{
    auto source = Param("src", 0);
    std::shared_ptr<BridgeParameter> bridge;
    int bridgeHeard = 0;
    // Subscribed before the bridge: it drops the bridge while the source's raise is under way.
    const auto token = source->Changed().Subscribe([&](IParameter&) { bridge.reset(); });
    // Subscribes to the source at construction, hence behind the handler above; the other way
    // round the bridge would be heard before it is dropped.
    bridge = std::make_shared<BridgeParameter>("br", source, 0);
    bridge->Changed().Subscribe([&](IParameter&) { ++bridgeHeard; });

    // The raise begins with two handlers in its list. The first releases the only pointer to the
    // bridge and destroys it, so the second must be passed over instead of being called on a dead
    // node.
    source->SetValue(1);
    EXPECT_EQ(bridge, nullptr);
    EXPECT_EQ(bridgeHeard, 0);
    EXPECT_EQ(source->Changed().Count(), 1u) << "the bridge took its subscription with it";
    source->Changed().Unsubscribe(token);
}
} // namespace
