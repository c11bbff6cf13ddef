/*
 * Checks the rules of a prioritised event bus and of a listener component that chooses its event
 * by name. The order cases build a local bus with int keys, while the later cases go through the
 * process-wide EventDispatcher, whose state outlives a single test. Handlers push a label into a
 * vector when they run, so comparing that vector with an expected list shows who ran, how often
 * and in what order. A handler is recognised by its owner pointer and label, not by its function,
 * and the duplicate and removal cases depend on that.
 */
#include "core/events/EventDispatcher.h"
#include "core/events/EventListener.h"
#include "core/events/PriorityEventDispatcher.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include "core/CoreTestSupport.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Key policy for the bus. The two methods must agree: keys that are equal have to give the same
// hash, which holds here because the hash is the int itself. A negative key wraps to a large
// size_t, which is still a valid hash.
struct IntComparer
{
    bool Equals(int x, int y) const { return x == y; }
    size_t GetHashCode(int k) const { return static_cast<size_t>(k); }
};
using IntBus = PriorityEventDispatcher<int, std::any, IntComparer>;

struct OrderCase
{
    const char* name;
    std::vector<std::pair<std::string, int>> added; // label, priority, in adding order
    std::vector<std::string> expected;              // call order of one dispatch
};

class EventOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(EventOrderTest, DispatchCallsInTheListOrder)
{
    const OrderCase& c = GetParam();
    IntBus bus;
    std::vector<std::string> calls;
    // The handlers share the owner &calls, so the labels within a case must differ or the bus
    // would refuse the second one as a duplicate. The label is copied by an init capture because a
    // structured binding cannot be captured by name before C++20.
    for (const auto& [label, priority] : c.added)
        bus.AddListener(7,
                        IntBus::Handler(&calls, label,
                                        [&calls, label = label](int, const std::any&)
                                        { calls.push_back(label); }),
                        priority);
    bus.Dispatch(7, std::any());
    EXPECT_EQ(calls, c.expected);
}

// Lower priorities run first, and ties depend on where the new entry lands. In
// NewMiddleBeforeOldEquals, C (3) ties with the largest so far and goes after B; once D (5) is in,
// E (3) is neither smallest nor largest and goes before B, giving A E B C D. When all are equal,
// the newcomer is smallest and largest at once and the smallest rule wins, hence C B A.
INSTANTIATE_TEST_SUITE_P(
    Priorities, EventOrderTest,
    ::testing::Values(
        OrderCase{"AllEqualNewestFirst", {{"A", 0}, {"B", 0}, {"C", 0}}, {"C", "B", "A"}},
        OrderCase{"NewLargestAfterOldLargest", {{"A", 1}, {"B", 5}, {"C", 5}}, {"A", "B", "C"}},
        OrderCase{"NewSmallestBeforeOldSmallest", {{"A", 1}, {"B", 5}, {"C", 1}}, {"C", "A", "B"}},
        OrderCase{"NewMiddleBeforeOldEquals",
                  {{"A", 1}, {"B", 3}, {"C", 3}, {"D", 5}, {"E", 3}},
                  {"A", "E", "B", "C", "D"}},
        OrderCase{"HundredAfterZero", {{"A", 100}, {"B", 0}, {"C", 100}}, {"B", "A", "C"}},
        OrderCase{"Ascending", {{"A", 3}, {"B", -2}, {"C", 9}, {"D", 4}}, {"B", "A", "D", "C"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Member order matters: statics is constructed from recording, so recording must be declared
// before it. The bus is a reference to the shared instance, not a fresh object per test.
class EventDispatcherTest : public ::testing::Test
{
  protected:
    engine::testing::World world;
    coretest::Recording recording;
    coretest::CoreStatics statics{recording};
    EventDispatcher& bus = EventDispatcher::Instance();
    std::vector<std::string> calls;

    // Two calls with the same name give handlers that count as equal, since owner and label match
    // although the closures are separate. Tests use this to remove a handler without keeping the
    // original. The name is captured by value because the argument may be a temporary that is gone
    // before the dispatch.
    EventDispatcher::Handler Named(const std::string& name)
    {
        return EventDispatcher::Handler(
            &calls, name, [this, name](Velmar::EventType, const std::any&) { calls.push_back(name); });
    }
};

TEST_F(EventDispatcherTest, DuplicateHandlerIsRefusedWithWarningAndKeepsFirstPriority)
{
    bus.AddListener(Velmar::EventType::Bootstraped, Named("probe"), 5);
    // Refused, so probe stays at 5 and runs after other (3). Had this call moved it to 1, the
    // order would be probe, other.
    bus.AddListener(Velmar::EventType::Bootstraped, Named("probe"), 1);
    bus.AddListener(Velmar::EventType::Bootstraped, Named("other"), 3);

    bus.Dispatch(Velmar::EventType::Bootstraped, std::any());

    EXPECT_EQ(calls, (std::vector<std::string>{"other", "probe"}));
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "PriorityEventDispatcher::AddListener : (Bootstraped, probe) already added"});
}

TEST_F(EventDispatcherTest, ChangesDuringDispatchTakeEffectFromTheNextDispatch)
{
    const auto key = Velmar::EventType::GdprChanged;
    bus.AddListener(key,
                    EventDispatcher::Handler(&calls, "remover",
                                             [&](Velmar::EventType k, const std::any&)
                                             {
                                                 calls.push_back("remover");
                                                 // Matches the running handler by owner and label,
                                                 // although Named builds a different function.
                                                 bus.RemoveListener(k, Named("remover"));
                                                 bus.RemoveListener(k, Named("removed"));
                                                 bus.AddListener(k, Named("added"), 0);
                                             }),
                    0);
    bus.AddListener(key, Named("removed"), 10);

    // The first dispatch runs the list as it stood at the start: remover, then removed, although
    // the latter has just been taken out. The second finds only added.
    bus.Dispatch(key, std::any());
    bus.Dispatch(key, std::any());

    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "removed", "added"}));
}

TEST_F(EventDispatcherTest, NothingIsDeliveredWhilePausedOrForAKeyWithoutListeners)
{
    bus.AddListener(Velmar::EventType::Bootstraped, Named("a"), 0);
    // Events sent while paused are dropped, not queued: calls is still empty after the bus
    // resumes, and the listener itself survives the pause.
    bus.SetPaused(true);
    bus.Dispatch(Velmar::EventType::Bootstraped, std::any());
    bus.SetPaused(false);
    bus.Dispatch(Velmar::EventType::XpChanged, std::any());
    EXPECT_TRUE(calls.empty());

    bus.Dispatch(Velmar::EventType::Bootstraped, std::any());
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(EventDispatcherTest, HandlerFailureEndsTheDispatchAndReachesTheCaller)
{
    const auto key = Velmar::EventType::LevelChanged;
    bus.AddListener(key,
                    EventDispatcher::Handler(&calls, "thrower",
                                             [](Velmar::EventType, const std::any&)
                                             { throw std::runtime_error("handler failed"); }),
                    0);
    bus.AddListener(key, Named("later"), 1);

    // The exception leaves Dispatch at once, so the handler at priority 1 does not run and calls
    // stays empty.
    EXPECT_THROW(bus.Dispatch(key, std::any()), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    // A null function is enough here, because removal compares owner and label. The next dispatch
    // then reaches later, which shows that the bus still works after the failure.
    bus.RemoveListener(key, EventDispatcher::Handler(&calls, "thrower", nullptr));
    bus.Dispatch(key, std::any());
    EXPECT_EQ(calls, std::vector<std::string>{"later"});
}

TEST_F(EventDispatcherTest, ConstructingAnotherInstanceOfTheClosedFormEmptiesTheSharedTable)
{
    bus.AddListener(Velmar::EventType::Bootstraped, Named("a"), 0);
    {
        // The listener table belongs to the template instantiation, not to an object. Constructing
        // this one clears it, so the handler added through bus is gone for both dispatches.
        PriorityEventDispatcher<Velmar::EventType, std::any, Velmar::EventTypeComparer> another;
        another.Dispatch(Velmar::EventType::Bootstraped, std::any());
    }
    bus.Dispatch(Velmar::EventType::Bootstraped, std::any());
    EXPECT_TRUE(calls.empty());
}

struct ListenerNameCase
{
    const char* eventName;
    bool subscribes;
};

class EventListenerNameTest : public ::testing::TestWithParam<ListenerNameCase>
{
};

TEST_P(EventListenerNameTest, SubscribesOnlyToAnExactMemberName)
{
    engine::testing::World world;
    coretest::Recording recording;
    coretest::CoreStatics statics{recording};
    world.MakeScene();
    engine::SceneObject* object = engine::SceneObject::Create("Listener");
    // The object is inactive while the component is set up, so eventName and the callback are in
    // place when activation subscribes it.
    object->SetActive(false);
    auto* listener = object->AddComponent<EventListener>();
    listener->eventName = GetParam().eventName;
    std::vector<Velmar::EventType> heard;
    listener->handler.AddListener([&heard](Velmar::EventType key) { heard.push_back(key); });
    object->SetActive(true);

    EventDispatcher::Instance().Dispatch(Velmar::EventType::Bootstraped, std::any());
    EventDispatcher::Instance().Dispatch(Velmar::EventType::None, std::any());
    // Deactivation must unsubscribe. Otherwise the third dispatch would put a second Bootstraped
    // into heard.
    object->SetActive(false);
    EventDispatcher::Instance().Dispatch(Velmar::EventType::Bootstraped, std::any());

    const std::vector<Velmar::EventType> expected =
        GetParam().subscribes ? std::vector<Velmar::EventType>{Velmar::EventType::Bootstraped}
                              : std::vector<Velmar::EventType>{};
    EXPECT_EQ(heard, expected);
}

// None is a real member of the enum but still must not subscribe. The other refused names differ
// from Bootstraped by case or by one letter, or are empty.
INSTANTIATE_TEST_SUITE_P(Names, EventListenerNameTest,
                         ::testing::Values(ListenerNameCase{"Bootstraped", true},
                                           ListenerNameCase{"None", false},
                                           ListenerNameCase{"bootstraped", false},
                                           ListenerNameCase{"Bootstrapped", false},
                                           ListenerNameCase{"", false}),
                         testsupport::RowName());

} // namespace
