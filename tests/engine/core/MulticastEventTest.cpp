/*
 * Hangs recording handlers on an event, raises it and compares the recorded calls as an ordered
 * list. The handlers capture their test's local list, and in one case the event itself, by
 * reference, so they are valid only inside that test. Raises are interleaved with additions and
 * removals to show which handlers each raise reaches.
 */
#include "engine/core/MulticastEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::MulticastEvent;

namespace
{
TEST(MulticastEventTest, AddOrderTokensAndRemoval)
{
    MulticastEvent<int> event;
    std::vector<std::string> calls;
    const auto a = event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const auto b = event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    // The same code added twice is two handlers with two tokens.
    const auto a2 = event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    EXPECT_NE(a, a2);
    event.Raise(1);
    EXPECT_TRUE(event.Remove(a));
    EXPECT_FALSE(event.Remove(a)) << "a token removes once";
    // Zero is what adding a null handler returns below, so it must never match a handler.
    EXPECT_FALSE(event.Remove(0));
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1", "b2", "a2"}));
    EXPECT_EQ(event.Count(), 2u);
    (void)b;
    EXPECT_EQ(event.Add(nullptr), 0u);
    EXPECT_EQ(event.Count(), 2u);
}

TEST(MulticastEventTest, RaisingWalksACopy)
{
    MulticastEvent<> event;
    std::vector<std::string> calls;
    MulticastEvent<>::Token second = 0;
    event.Add(
        [&]
        {
            calls.push_back("first");
            event.Remove(second);
            event.Add([&] { calls.push_back("late"); });
        });
    second = event.Add([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // This raise adds yet another late handler, but only the one added by the first raise runs
    // now.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(MulticastEventTest, AGuardedRaiseGoesOnPastAFailure)
{
    MulticastEvent<bool> event;
    std::vector<std::string> calls;
    event.Add([&](bool) { throw std::runtime_error("broken"); });
    event.Add([&](bool v) { calls.push_back(v ? "on" : "off"); });
    // The guard gets each handler call as a callable and must invoke it itself; swallowing the
    // exception here lets the next handler run.
    event.RaiseGuarded(
        [&](auto&& call)
        {
            try
            {
                call();
            }
            catch (const std::exception& e)
            {
                calls.push_back(e.what());
            }
        },
        true);
    EXPECT_EQ(calls, (std::vector<std::string>{"broken", "on"}));
}
} // namespace
