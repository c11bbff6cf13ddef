/*
 * Samples one clip on a Root/Arm/Hand hierarchy and checks where its values land. SetUp builds the
 * objects and the clip afresh for each test. The tests call SampleAnimation directly with a time,
 * so no animator and no passing frames are involved.
 */
#include "engine/motion/AnimationClip.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// Ramps the channel from v0 to v1 over 2 s, the clip length set in SetUp; equal values give a
// constant.
AnimationClip::Binding Curve(const char* path, AnimationClip::Channel channel, float v0, float v1)
{
    AnimationClip::Binding b;
    b.path = path;
    b.channel = channel;
    b.curve = AnimationCurve::Linear(0.f, v0, 2.f, v1);
    return b;
}

struct ClipSamplingTest : ::testing::Test
{
    engine::testing::World world;
    SceneObject* root = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* hand = nullptr;
    AnimationClip clip;
    void SetUp() override
    {
        world.MakeScene();
        root = SceneObject::Create("Root");
        arm = SceneObject::Create("Arm", root->GetTransform());
        hand = SceneObject::Create("Hand", arm->GetTransform());
        clip.length = 2.f;
        using C = AnimationClip::Channel;
        // An empty path means the sampled object. Nothing under Arm is called "Gone", so that
        // binding has no target and must not upset the others.
        clip.bindings = {
            Curve("", C::LocalPositionY, 0.f, 4.f),         Curve("Arm/Hand", C::LocalEulerX, 0.f, 0.f),
            Curve("Arm/Hand", C::LocalEulerY, 0.f, 180.f),  Curve("Arm/Hand", C::LocalEulerZ, 0.f, 0.f),
            Curve("Arm/Gone", C::LocalPositionX, 1.f, 1.f), Curve("", C::Active, 0.f, 0.f)};
    }
};

void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_LT((a - b).Magnitude(), 1e-3f) << a.x << "," << a.y << "," << a.z;
}
} // namespace

TEST_F(ClipSamplingTest, ValuesLandOnTheObjectAndItsChildrenByPath)
{
    // Halfway through the 2 s, y is half of 4 and the hand has turned half of 180 degrees.
    clip.SampleAnimation(*root, 1.f);
    EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().y, 2.f);
    ExpectNear(hand->GetTransform()->LocalRotation() * Vector3::Forward(),
               Quaternion::Euler(0.f, 90.f, 0.f) * Vector3::Forward());
    EXPECT_TRUE(root->ActiveSelf()) << "the sampled object's own active flag is left alone";
    // Past the end of a clip that does not loop: its last values.
    clip.SampleAnimation(*root, 5.f);
    EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().y, 4.f);
    // An angle set whole: a half turn about y is not read back as another decomposition in between.
    ExpectNear(hand->GetTransform()->LocalRotation() * Vector3::Forward(), Vector3(0.f, 0.f, -1.f));
    ExpectNear(hand->GetTransform()->LocalRotation() * Vector3::Up(), Vector3::Up());
}

TEST_F(ClipSamplingTest, ALoopingClipWrapsItsTime)
{
    clip.loop = true;
    // 2.5 s wraps to 0.5 s, giving 0.5 / 2 x 4 = 1; -0.5 s wraps backwards to 1.5 s, giving 3.
    clip.SampleAnimation(*root, 2.5f);
    EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().y, 1.f);
    clip.SampleAnimation(*root, -0.5f);
    EXPECT_FLOAT_EQ(root->GetTransform()->LocalPosition().y, 3.f);
}
