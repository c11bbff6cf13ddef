/*
 * Checks two animation assets loaded from documents: a controller whose states create their
 * scripts through the type registry, and a mask that lists transform paths with on and off
 * switches. Names that fit no state script are dropped with a warning, and the rest of the asset
 * still loads.
 */
#include "ContentFixture.h"
#include "engine/motion/AnimationAssets.h"
#include "engine/motion/AvatarMask.h"
#include "engine/motion/StateMachineBehaviour.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace contenttest;

namespace
{
// Needs no behaviour of its own; only its type matters, which the cast below recognises.
class KitStateLog : public StateMachineBehaviour
{
};
using AuthoredStateScriptsTest = ContentFixture;
} // namespace

TEST_F(AuthoredStateScriptsTest, StatesMakeTheirScriptsByTypeName)
{
    // Must precede the load, which looks the script names up in the registry.
    TypeRegistry::Register<KitStateLog, StateMachineBehaviour>("KitStateLog");
    auto* told = Resources::Load<AnimatorControllerAsset>("Kit/Told");
    ASSERT_NE(told, nullptr);
    const auto& states = told->Controller()->layers.at(0).states;
    // Refused names leave no null entry behind, so the list holds just the one good script.
    ASSERT_EQ(states.at(0).behaviours.size(), 1u) << "a component type and an unknown name are refused";
    EXPECT_NE(dynamic_cast<KitStateLog*>(states[0].behaviours[0].get()), nullptr);
    EXPECT_TRUE(states[1].behaviours.empty());
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "'Nothing', which is no state script"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "'KitBell', which is no state script"));
}

TEST_F(AuthoredStateScriptsTest, MasksListPathsWithSwitches)
{
    auto* mask = Resources::Load<AvatarMask>("Kit/UpperBody");
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(mask->TransformCount(), 3);
    EXPECT_EQ(mask->GetTransformPath(0), "");
    EXPECT_TRUE(mask->GetTransformActive(0)) << "active by default";
    EXPECT_EQ(mask->GetTransformPath(1), "Hip");
    EXPECT_FALSE(mask->GetTransformActive(1));
    EXPECT_EQ(mask->GetTransformPath(2), "Hip/Spine");
    EXPECT_TRUE(mask->GetTransformActive(2));
    // With three entries, 3 is just past the end and -1 before the start. The getters answer both
    // instead of failing.
    EXPECT_EQ(mask->GetTransformPath(3), "");
    EXPECT_FALSE(mask->GetTransformActive(-1));
}
