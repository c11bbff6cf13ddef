/*
 * Checks an event bus that calls listeners by event name in the order they were added, and the
 * ways to take them off again. The fixture's listeners append "tag:event:data" to one list, so a
 * test reads both who was called and in which order. Google Test builds a new fixture for each
 * test, so bus and list start empty.
 */
#include "toolkit/collections/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TamselExtra::EventDispatcher;

namespace
{
struct DispatcherTest : ::testing::Test
{
    EventDispatcher bus; // a bus of its own: the process-wide one is never reset
    std::vector<std::string> calls;
    // Only the addresses matter: they stand for two different listener owners.
    int owner = 0, other = 0;

    EventDispatcher::Action Listener(const std::string& tag, const void* target, int id)
    {
        return {[this, tag](const std::string& evt, const std::any& data) {
                    // Data has to hold a std::string, or any_cast throws; a dispatch without data
                    // is written as "-".
                    calls.push_back(tag + ":" + evt + ":" +
                                    (data.has_value() ? std::any_cast<std::string>(data) : "-"));
                },
                target, id};
    }
};
} // namespace

TEST_F(DispatcherTest, OrderDuplicatesAndRemoval)
{
    const auto a = Listener("a", &owner, 1);
    bus.AddListener("hit", a);
    bus.AddListener("hit", Listener("b", nullptr, 2));
    bus.AddListener("hit", a);
    bus.Dispatch("hit", std::string("x"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:hit:x", "b:hit:x", "a:hit:x"}));

    calls.clear();
    bus.RemoveListener("hit", a);
    bus.Dispatch("hit");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:hit:-", "b:hit:-"})) << "the last added occurrence went";

    bus.RemoveListener("unknown", a);
    bus.RemoveListener("hit", a);
    // This listener is built anew and still matches, since target and id identify it and the
    // function itself cannot be compared.
    bus.RemoveListener("hit", Listener("b", nullptr, 2));
    EXPECT_FALSE(bus.HasEntry("hit")) << "an event without listeners loses its entry";
    calls.clear();
    bus.Dispatch("hit");
    EXPECT_TRUE(calls.empty());
}

TEST_F(DispatcherTest, RemoveAllListenersByOwner)
{
    bus.AddListener("one", Listener("a", &owner, 1));
    bus.AddListener("one", Listener("free", nullptr, 2));
    bus.AddListener("two", Listener("a", &owner, 1));
    bus.AddListener("three", Listener("o", &other, 3));

    bus.RemoveAllListeners(&owner, "two");
    EXPECT_TRUE(bus.HasEntry("two")) << "with an event given, its entry stays";
    bus.RemoveAllListeners(&owner, "missing");
    EXPECT_FALSE(bus.HasEntry("missing"));

    // Added again so that the removal across all events has a listener to take from "two"; this
    // time the emptied entry goes too.
    bus.AddListener("two", Listener("a", &owner, 1));
    bus.RemoveAllListeners(&owner);
    EXPECT_TRUE(bus.HasEntry("one")) << "a listener without target never matches";
    EXPECT_FALSE(bus.HasEntry("two"));
    EXPECT_TRUE(bus.HasEntry("three"));
    bus.Dispatch("two");
    bus.Dispatch("one");
    bus.Dispatch("three");
    EXPECT_EQ(calls, (std::vector<std::string>{"free:one:-", "o:three:-"}));
    EXPECT_EQ(&EventDispatcher::Instance(), &EventDispatcher::Instance());
}
