/*
 * Checks how a ParameterValve links a source parameter to a target. Release opens the link and
 * copies, Block closes it and writes a given value, and source changes pass only while it is open.
 * The tests watch both ends, the target's value and the subscriber count of the source's
 * Changed(), so a doubled or leftover subscription shows even when the values agree.
 */
#include "economy/parameters/ParameterValve.h"
#include "../EconomyTestSupport.h"

#include <stdexcept>

namespace
{
using namespace Velmar;
using economytest::ChangeRecorder;
using economytest::Param;

class ParameterValveTest : public economytest::EconomyTest
{
};

TEST_F(ParameterValveTest, OpenFollowsTheSourceClosedKeepsTheLastDrop)
{
    auto source = Param("src", 2);
    auto target = Param("dst", 0);
    ChangeRecorder targetChanges(target);
    ParameterValve valve(source, target);

    source->SetValue(3);
    EXPECT_DOUBLE_EQ(target->Value(), 0) << "a new valve is closed and leaves the target alone";
    EXPECT_FALSE(valve.IsOpen());

    valve.Release();
    valve.Release();
    EXPECT_DOUBLE_EQ(target->Value(), 3) << "each release copies at once";
    // The second release writes 3 over 3 and still counts, so a write raises a change even when
    // the value stays the same.
    EXPECT_EQ(targetChanges.Count(), 2u);
    EXPECT_EQ(source->Changed().Count(), 1u) << "released twice, subscribed once";
    source->SetValue(4);
    EXPECT_DOUBLE_EQ(target->Value(), 4);
    EXPECT_EQ(targetChanges.Count(), 3u) << "one copy per source change";

    valve.Block(1);
    EXPECT_DOUBLE_EQ(target->Value(), 1);
    source->SetValue(5);
    EXPECT_DOUBLE_EQ(target->Value(), 1) << "a blocked valve lets nothing through";
    // Moves the target off 1 by hand, so that the second Block has something visible to undo.
    target->SetValue(9);
    valve.Block(1);
    EXPECT_DOUBLE_EQ(target->Value(), 1) << "blocking a closed valve writes the last drop again";
    EXPECT_EQ(source->Changed().Count(), 0u);

    valve.Release();
    EXPECT_DOUBLE_EQ(target->Value(), 5) << "re-released after a block";
    source->SetValue(6);
    EXPECT_DOUBLE_EQ(target->Value(), 6);
}

TEST_F(ParameterValveTest, AValveNeedsBothEndsAndLetsGoWhenItGoesAway)
{
    auto node = Param("n", 1);
    ParameterValve noSource(nullptr, node);
    ParameterValve noTarget(node, nullptr);
    EXPECT_THROW(noSource.Release(), std::logic_error);
    EXPECT_THROW(noSource.Block(0), std::logic_error);
    EXPECT_THROW(noTarget.Release(), std::logic_error);
    EXPECT_THROW(noTarget.Block(0), std::logic_error);
    EXPECT_EQ(node->Changed().Count(), 0u);
    EXPECT_DOUBLE_EQ(node->Value(), 1);

    auto target = Param("dst", 0);
    {
        ParameterValve valve(node, target);
        valve.Release();
        EXPECT_EQ(node->Changed().Count(), 1u);
    }
    EXPECT_EQ(node->Changed().Count(), 0u);
    node->SetValue(2);
    // Still the 1 copied by Release; the node's 2 came after the valve was destroyed.
    EXPECT_DOUBLE_EQ(target->Value(), 1);
}

TEST_F(ParameterValveTest, AnOpenValveFollowsANewSourceOrTarget)
{
    auto a = Param("a", 1);
    auto b = Param("b", 2);
    auto target = Param("dst", 0);
    ParameterValve valve(a, target);
    valve.Release();
    valve.SetSource(b);
    EXPECT_EQ(a->Changed().Count(), 0u);
    // b already holds 2, but the target sees b only from its next change on.
    EXPECT_DOUBLE_EQ(target->Value(), 1) << "moving the link copies nothing";
    b->SetValue(7);
    EXPECT_DOUBLE_EQ(target->Value(), 7);

    auto other = Param("other", 0);
    valve.SetTarget(other);
    b->SetValue(8);
    EXPECT_DOUBLE_EQ(target->Value(), 7);
    EXPECT_DOUBLE_EQ(other->Value(), 8);
}
} // namespace
