/*
 * Checks events that hold two kinds of receivers: persistent calls, which name a target object and
 * a method and can be stored in content, and listeners added from code. Invoke runs the persistent
 * calls first and then the listeners, each group in the order it was added. A receiver that fails
 * is logged or skipped, and the rest still run.
 */
#include "engine/content/SceneEvent.h"
#include "ContentTestTypes.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using namespace contenttest;
using Strings = std::vector<std::string>;

namespace
{
// Object a and b each carry a Holder whose calls vector records persistent calls, while order
// records the listeners.
struct SceneEventTest : ::testing::Test
{
    engine::testing::World world;
    Holder* a = nullptr;
    Holder* b = nullptr;
    Strings order;

    void SetUp() override
    {
        RegisterContentTestTypes();
        world.MakeScene();
        a = SceneObject::Create("A")->AddComponent<Holder>();
        b = SceneObject::Create("B")->AddComponent<Holder>();
    }
};
} // namespace

TEST_F(SceneEventTest, ContentCallsRunFirstThenListenersInOrder)
{
    SceneEvent<std::string> e;
    // The entries are the target, the method name, whether the call uses its own argument, and
    // that argument. With false the last entry is unused and the event's argument is passed on.
    e.AddPersistentCall({Ref<Object>(a), "Say", false, Value()});       // gets the event's text
    e.AddPersistentCall({Ref<Object>(b), "Say", true, Value("fixed")}); // its own argument
    e.AddPersistentCall({Ref<Object>(b), "Ping", false, Value()});      // a method without arguments
    e.AddListener([&](std::string s) { order.push_back("first:" + s); });
    e.AddListener([&](std::string s) { order.push_back("second:" + s); });
    e.Invoke("go");
    EXPECT_EQ(a->calls, (Strings{"Say:go"}));
    EXPECT_EQ(b->calls, (Strings{"Say:fixed", "Ping:B"}));
    EXPECT_EQ(order, (Strings{"first:go", "second:go"}));
}

TEST_F(SceneEventTest, RemovedListenersAreNotCalled)
{
    SceneEvent<> e;
    int third = 0;
    // AddListener returns an id, which is the handle for removing the listener later.
    const int first = e.AddListener([&] { order.push_back("first"); });
    e.AddListener(
        [&]
        {
            order.push_back("second");
            // Captured by reference, because third gets its id only after this listener has been
            // added.
            e.RemoveListener(third); // removed during the invoke: not called afterwards
            e.AddListener([&] { order.push_back("added"); });
        });
    third = e.AddListener([&] { order.push_back("third"); });
    e.RemoveListener(first);
    // An id that was never handed out is ignored.
    e.RemoveListener(999);
    e.Invoke();
    // The removed third listener is dropped at once, but the one added during this invoke has to
    // wait for the next.
    EXPECT_EQ(order, (Strings{"second"}));
    order.clear();
    e.Invoke();
    // "added" appears once: this second invoke adds another copy, which again would not run until
    // a later invoke.
    EXPECT_EQ(order, (Strings{"second", "added"}));
    e.RemoveAllListeners();
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST_F(SceneEventTest, AGoneTargetIsSkippedSilentlyAndAMissingMethodIsLogged)
{
    SceneEvent<> e;
    e.AddPersistentCall({Ref<Object>(b), "Ping", false, Value()});
    e.AddPersistentCall({Ref<Object>(a), "Nope", false, Value()});
    e.AddPersistentCall({Ref<Object>(a), "Say", false, Value()}); // needs an argument the event lacks
    // The text "x" can't become the int that SetCount takes, so the method is not called.
    e.AddPersistentCall({Ref<Object>(a), "SetCount", true, Value("x")});
    e.AddPersistentCall({Ref<Object>(a), "Ping", false, Value()});
    e.AddListener([] { throw std::runtime_error("listener broke"); });
    e.AddListener([&] { order.push_back("after"); });
    // The first call now has a target that no longer exists. The log is cleared afterwards so that
    // the errors compared below come from the invoke alone.
    Object::DestroyImmediate(b->GetSceneObject());
    world.Log().Clear();
    e.Invoke();
    // The last persistent call still runs after three failures, and the second listener still runs
    // after the first one throws.
    EXPECT_EQ(a->calls, (Strings{"Ping:A"}));
    EXPECT_EQ(order, (Strings{"after"}));
    EXPECT_EQ(world.Log().Texts(LogLevel::Error),
              (Strings{"Scene event: Holder on 'A' has no method 'Nope' without arguments",
                       "Scene event: Holder on 'A' has no method 'Say' without arguments",
                       "Scene event: the argument x does not fit Holder.SetCount"}));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Exception, "listener broke"));
}

TEST_F(SceneEventTest, ContentCallsRoundTripThroughValues)
{
    SceneEvent<> e;
    e.AddPersistentCall({Ref<Object>(a), "SetCount", true, Value(4)});
    // Goes through the same value form that content uses and back, so target, method and argument
    // must all survive for the copy to reach a.
    Value v = ValueTraits<SceneEvent<>>::ToValue(e);
    SceneEvent<> copy;
    ConvertNotes notes;
    ASSERT_TRUE(ValueTraits<SceneEvent<>>::FromValue(v, copy, notes));
    copy.Invoke();
    EXPECT_EQ(a->calls, (Strings{"SetCount:4"}));

    // A list with one empty record: the shape is right, but the call lacks its method. The note
    // starts with [0], the index of the bad entry.
    Value bad = Value(Value::List{Value::EmptyRecord()});
    EXPECT_FALSE(ValueTraits<SceneEvent<>>::FromValue(bad, copy, notes));
    EXPECT_EQ(notes.Warnings().back(), "[0]: a call needs a \"method\" text");
}
