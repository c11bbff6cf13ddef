/*
 * Builds a five-bone ragdoll in code and drives it through poses, checking masses, joints and bone
 * transforms. A PoseHolder turns clip templates into cached poses and also keeps manual ones; the
 * doll fetches poses by name and either sets them, tweens to them or follows them with joint
 * drives. Following goes through JointExtensions for sampled poses, whose target rotations are
 * compared with quaternions worked out by hand. Bones have to be created parent first, and the
 * doll is added after them so that its Reset can collect them.
 */
#include "toolkit/modules/doll/Doll.h"
#include "engine/motion/AnimationAssets.h"
#include "engine/motion/AvatarMask.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/modules/doll/JointExtensions.h"
#include "toolkit/modules/doll/PartNameUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace engine;
using TamselExtra::RegisterToolkitTypes;
using namespace TamselExtra::Doll;

namespace
{
// Compares the distance between the two points with eps, not each component on its own.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f)
{
    EXPECT_LT((a - b).Magnitude(), eps)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
// A quaternion and its negative are the same rotation, hence the absolute dot product. It equals
// the cosine of half the angle between the two, so the default eps accepts about 5 degrees of
// difference.
void ExpectSameRotation(Quaternion a, Quaternion b, float eps = 1e-3f)
{
    EXPECT_GT(std::abs(Quaternion::Dot(a, b)), 1.f - eps)
        << a.x << "," << a.y << "," << a.z << "," << a.w << " vs " << b.x << "," << b.y << "," << b.z << ","
        << b.w;
}

// A small ragdoll template: Hip with Spine and Head above it and a left leg below, every bone a
// box body on a configurable joint to its parent bone (the hip has none), named "Armature_" + bone.
struct DollTest : ::testing::Test
{
    // Runs at 50 steps per second, so 100 steps are two seconds.
    engine::testing::World world{50};
    SceneObject* root = nullptr;
    TamselExtra::Doll::Doll* doll = nullptr;
    // Assets made with new by the tests; TearDown destroys them.
    std::vector<Object*> assets;

    // Creates one bone under the given parent, which must already be complete because its body is
    // what the joint connects to. Reset comes last: it fills the part's references to body,
    // collider and joint from components that have to exist by then.
    SceneObject* Bone(const char* name, SceneObject* parent, Vector3 local, float mass)
    {
        SceneObject* o = SceneObject::Create(name, parent->GetTransform());
        o->GetTransform()->SetLocalPosition(local);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(mass);
        o->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
        // The ragdoll root has no Bodypart, so the hip ends up without a joint.
        if (Bodypart* up = parent->GetComponent<Bodypart>())
        {
            auto* j = o->AddComponent<ConfigurableJoint>();
            j->SetConnectedBody(up->rb.Get());
        }
        o->AddComponent<Bodypart>()->Reset();
        return o;
    }
    // Takes a slash-separated path below the root and returns null when no such bone exists.
    Bodypart* Part(const char* path) const
    {
        Transform* t = root->GetTransform()->Find(path);
        return t ? t->GetSceneObject()->GetComponent<Bodypart>() : nullptr;
    }
    // Registers an asset for TearDown and hands it back, so that it can wrap a new expression.
    template <typename T> T* Keep(T* asset)
    {
        assets.push_back(asset);
        return asset;
    }
    void SetUp() override
    {
        RegisterToolkitTypes();
        world.MakeScene();
        root = SceneObject::Create("Ragdoll");
        SceneObject* hip = Bone("Armature_Hip", root, {0.f, 1.f, 0.f}, 2.f);
        SceneObject* spine = Bone("Armature_Spine", hip, {0.f, 0.3f, 0.f}, 3.f);
        Bone("Armature_Head", spine, {0.f, 0.4f, 0.f}, 4.f);
        SceneObject* upLeg = Bone("Armature_LeftUpLeg", hip, {-0.1f, -0.1f, 0.f}, 1.f);
        Bone("Armature_LeftLeg", upLeg, {0.f, -0.4f, 0.f}, 1.f);
        // Added once the whole skeleton stands; Reset then finds the bones and the hip.
        doll = root->AddComponent<TamselExtra::Doll::Doll>();
        doll->Reset();
    }
    void TearDown() override
    {
        for (Object* a : assets)
            if (engine::IsAlive(a))
                Object::DestroyImmediate(a);
    }

    // A holder sampling "Bend" (spine turned 0..90 about x over a 2 s clip, at half of it) and a
    // manual "Bend" whose spine is turned about y.
    PoseHolder* Holder(bool withMask)
    {
        auto clipData = std::make_shared<AnimationClip>();
        clipData->length = 2.f;
        AnimationClip::Binding b;
        // Binding paths start below the model root, the same form that the mask paths use.
        b.path = "Armature_Hip/Armature_Spine";
        b.channel = AnimationClip::Channel::LocalEulerX;
        // Linear from 0 to 90 degrees over two seconds, so the angle at one second is 45.
        b.curve = AnimationCurve::Linear(0.f, 0.f, 2.f, 90.f);
        clipData->bindings.push_back(b);
        auto* clip = Keep(new AnimationClipAsset());
        clip->SetClip(clipData);
        auto* holder = Keep(new PoseHolder());
        holder->model = root;
        PoseTemplate bend;
        bend.name = "Bend";
        bend.clip = clip;
        // A fraction of the clip's length, not seconds: 0.5 of 2 s samples at 1 s.
        bend.time = 0.5f;
        if (withMask)
        {
            auto* mask = Keep(new AvatarMask());
            // Excludes the upper leg only. The lower leg is not listed in the mask, and the mask
            // test relies on it staying in the pose.
            mask->AddTransformPath("Armature_Hip/Armature_LeftUpLeg", false);
            mask->AddTransformPath("Armature_Hip/Armature_Spine", true);
            bend.mask = mask;
        }
        // Copies the clip and mask of Bend but reads the clip at second 0, where the spine is not
        // turned.
        PoseTemplate still = bend;
        still.name = "Still";
        still.normalizedTime = false;
        still.time = 0.f;
        holder->templates = {bend, still};
        auto* manual = Keep(new ManualPose());
        manual->pose.name = "Bend";
        // The Euler angles and the quaternion describe the same turn and have to be changed
        // together.
        manual->pose.parts.push_back(
            {PartName::Spine, {}, {0.f, 30.f, 0.f}, Quaternion::Euler(0.f, 30.f, 0.f)});
        // The manual pose deliberately shares the name Bend with a template, so a lookup shows
        // which of the two wins.
        holder->manuals.emplace_back(manual);
        doll->poseHolder = holder;
        return holder;
    }
};
} // namespace

TEST(DollParts, NamesMatchTypesSidesAndMassShares)
{
    struct Row
    {
        const char* object;
        PartName expected;
    };
    engine::testing::World world;
    world.MakeScene();
    // A prefix up to the underscore is ignored whatever it says, "Hips" counts as Hip, and Spine2
    // must not be taken for Spine.
    for (const Row& r : {Row{"Armature_LeftForeArm", PartName::LeftForeArm},
                         Row{"LeftForeArm", PartName::LeftForeArm}, Row{"Armature_Hips", PartName::Hip},
                         Row{"mixamo_RightHand", PartName::RightHand}, Row{"Bone_Spine2", PartName::Spine2}})
    {
        auto* b = SceneObject::Create(r.object)->AddComponent<Bodypart>();
        b->TryMatchPart();
        EXPECT_EQ(b->partName, r.expected) << r.object;
    }
    EXPECT_EQ(PartNameUtils::Side(PartName::LeftHand), PartSide::Left);
    EXPECT_EQ(PartNameUtils::Side(PartName::RightUpLeg), PartSide::Right);
    EXPECT_EQ(PartNameUtils::Side(PartName::Spine), PartSide::None);
    EXPECT_EQ(PartNameUtils::Type(PartName::Neck), PartType::Head);
    EXPECT_EQ(PartNameUtils::Type(PartName::LeftFoot), PartType::Legs);
    EXPECT_EQ(PartNameUtils::Type(PartName::RightForeArm), PartType::Arms);
    EXPECT_EQ(PartNameUtils::Type(PartName::None), PartType::None);

    // The sum of the table is the divisor for the shares below, so adding or changing a mass
    // changes the expected values here.
    float total = 0.f;
    for (const auto& [name, mass] : PartNameUtils::masses())
        total += mass;
    EXPECT_NEAR(total, 5.18f, 1e-5f);
    const auto all = PartNameUtils::GetNormalizedMasses();
    EXPECT_NEAR(all.at(PartName::Hip), 1.f / 5.18f, 1e-6f);
    // Only the listed bones count towards the divisor: 1 + 0.5 + 0.25 = 1.75.
    const std::vector<PartName> three = {PartName::Hip, PartName::Spine, PartName::Head};
    const auto shares = PartNameUtils::GetNormalizedMasses(three);
    EXPECT_NEAR(shares.at(PartName::Hip), 1.f / 1.75f, 1e-6f);
    EXPECT_NEAR(shares.at(PartName::Spine), 0.5f / 1.75f, 1e-6f);
    EXPECT_NEAR(shares.at(PartName::Head), 0.25f / 1.75f, 1e-6f);
    EXPECT_TRUE(PartNameUtils::GetNormalizedMasses(std::vector<PartName>{}).empty());
    // Bones that weigh nothing share equally instead of dividing by zero.
    const auto none = PartNameUtils::GetNormalizedMasses(std::vector<PartName>{PartName::None});
    EXPECT_FLOAT_EQ(none.at(PartName::None), 1.f);
}

TEST_F(DollTest, BonesAreFoundAndMassesShared)
{
    ASSERT_EQ(doll->bodyparts.size(), 5u);
    ASSERT_NE(doll->hip.Get(), nullptr);
    EXPECT_EQ(doll->hip->GetSceneObject()->Name(), "Armature_Hip");
    Bodypart* spine = Part("Armature_Hip/Armature_Spine");
    EXPECT_EQ(spine->partName, PartName::Spine);
    EXPECT_EQ(spine->col.Get(), spine->GetSceneObject()->GetComponent<Collider>());
    // The joint reference was filled by Reset; the hip, which has no joint, keeps null.
    EXPECT_NE(spine->joint.Get(), nullptr);
    EXPECT_EQ(doll->hip->joint.Get(), nullptr);

    EXPECT_FLOAT_EQ(spine->CalculateMass(true, false), 3.f) << "its own mass";
    // The first argument includes the bone's own mass, the second the bones attached to it. For
    // the hip both together give 2 + 3 + 4 + 1 + 1 = 11.
    EXPECT_FLOAT_EQ(spine->CalculateMass(false, true), 4.f) << "the head hanging on it";
    EXPECT_FLOAT_EQ(doll->hip->CalculateMass(true, true), 11.f);
    // The scale halves the spine's own 3 kg to 1.5 and does not carry on to the head, which still
    // counts 4.
    spine->joint->SetMassScale(0.5f);
    EXPECT_FLOAT_EQ(doll->hip->CalculateMass(false, true), 1.5f + 4.f + 1.f + 1.f);

    doll->DistributeMass(); // 11 kg over Hip 1, Spine 0.5, Head 0.25, LeftUpLeg 0.5, LeftLeg 0.25
    // The total shared out is the real 11 kg, regardless of the mass scale set above, so the hip
    // gets 4.4 and the spine 2.2.
    EXPECT_NEAR(doll->hip->rb->Mass(), 11.f * 1.f / 2.5f, 1e-4f);
    EXPECT_NEAR(spine->rb->Mass(), 11.f * 0.5f / 2.5f, 1e-4f);
    EXPECT_NEAR(Part("Armature_Hip/Armature_Spine/Armature_Head")->rb->Mass(), 11.f * 0.25f / 2.5f, 1e-4f);

    doll->CorrectMassScales();
    EXPECT_FLOAT_EQ(spine->joint->MassScale(), 1.f);
    // The connected scale is the bone's mass over its parent's: 2.2 / 4.4 = 0.5. The mass scale of
    // 0.5 set earlier is reset to 1.
    EXPECT_NEAR(spine->joint->ConnectedMassScale(), spine->rb->Mass() / doll->hip->rb->Mass(), 1e-5f);

    doll->Solidify(true);
    EXPECT_TRUE(spine->rb->IsKinematic());
    doll->Solidify(false);
    EXPECT_FALSE(doll->hip->rb->IsKinematic());
}

TEST_F(DollTest, FollowPoseSetsDrivesOnceUntilCleared)
{
    Holder(false);
    Bodypart* spine = Part("Armature_Hip/Armature_Spine");
    EXPECT_EQ(doll->FollowPose("Missing"), nullptr);
    const Pose* pose = doll->FollowPose("Bend");
    ASSERT_NE(pose, nullptr);
    EXPECT_TRUE(pose->isManual) << "manual poses may be followed";
    // Called without a drive, FollowPose uses the default spring, damper and force checked here.
    EXPECT_FLOAT_EQ(spine->joint->SlerpDrive().positionSpring, 100.f);
    EXPECT_FLOAT_EQ(spine->joint->SlerpDrive().positionDamper, 5.f);
    EXPECT_FLOAT_EQ(spine->joint->SlerpDrive().maximumForce, 9999.f);
    ExpectSameRotation(spine->joint->TargetRotation(),
                       Quaternion::Euler(0.f, 30.f, 0.f)); // manual: as written

    doll->Loosen();
    // The weak spring serves as a marker: if following the same pose again wrote the drives, the
    // value would jump back to 100.
    EXPECT_FLOAT_EQ(spine->joint->SlerpDrive().positionSpring, 0.25f);
    EXPECT_EQ(doll->FollowPose("Bend"), nullptr) << "the same pose twice: nothing";
    EXPECT_FLOAT_EQ(spine->joint->SlerpDrive().positionSpring, 0.25f);
    // Forgetting the current pose lets the same name be followed again, this time with a drive of
    // the caller's own.
    doll->ClearFollowingPose();
    Bodypart::CustomJointDrive stiff{500.f, 1.f, 50.f};
    EXPECT_EQ(doll->FollowPose("Bend", stiff), pose);
    EXPECT_FLOAT_EQ(spine->joint->SlerpDrive().positionSpring, 500.f);
    EXPECT_FLOAT_EQ(spine->joint->SlerpDrive().maximumForce, 50.f);

    // A sampled pose goes through the target-rotation computation; the leg has no joint to drive
    // for the hip, which is skipped.
    doll->FollowPose("Still");
    EXPECT_EQ(doll->followingPose, doll->GetPose("Still", false));
    // Still holds the spine at the rotation it started with, so the joint has nothing to turn and
    // the target is the identity.
    ExpectSameRotation(spine->joint->TargetRotation(), Quaternion::Identity());
}

TEST_F(DollTest, PosesAreSampledThroughTheMaskAtAFractionOfTheClipAndCached)
{
    PoseHolder* holder = Holder(true);
    // Counted before sampling, to show further down that sampling leaves no extra object under the
    // model.
    const size_t objectsBefore = root->GetTransform()->ChildCount();
    const Pose* bend = holder->GetPose("Bend", false);
    ASSERT_NE(bend, nullptr);
    EXPECT_FALSE(bend->isManual) << "without allowManual, the template";
    EXPECT_EQ(bend->name, "Bend");
    std::vector<PartName> names;
    for (const PosePart& p : bend->parts)
        names.push_back(p.part);
    EXPECT_EQ(names,
              (std::vector<PartName>{PartName::Hip, PartName::Spine, PartName::Head, PartName::LeftLeg}))
        << "the masked leg is left out; its child is not listed and stays";
    // The index relies on the part order checked just above.
    const PosePart& spine = bend->parts[1];
    EXPECT_NEAR(spine.localEul.x, 45.f, 1e-3f) << "half of the 2 s clip is its 1 s mark";
    ExpectSameRotation(spine.localRot, Quaternion::Euler(45.f, 0.f, 0.f));
    ExpectNear(spine.localPos, {0.f, 0.3f, 0.f});
    EXPECT_FLOAT_EQ(Part("Armature_Hip/Armature_Spine")->GetTransform()->LocalEulerAngles().x, 0.f)
        << "the model itself is never posed";
    EXPECT_EQ(root->GetTransform()->ChildCount(), objectsBefore);
    EXPECT_EQ(root->GetTransform()->Parent(), nullptr);

    EXPECT_EQ(holder->GetPose("Bend", false), bend) << "cached";
    EXPECT_EQ(holder->CachedCount(), 1u);
    holder->PreSetupPoses();
    // Bend is reused from the cache and Still is added; the manual pose is not counted.
    EXPECT_EQ(holder->CachedCount(), 2u);
    const Pose* manual = holder->GetPose("Bend", true);
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isManual) << "a manual pose wins with allowManual";
    EXPECT_EQ(holder->GetPose("Nope", true), nullptr);
}

TEST_F(DollTest, SetToPoseAndTweenToPoseMoveTheBones)
{
    Holder(false);
    Transform* spine = Part("Armature_Hip/Armature_Spine")->GetTransform();
    const Pose* set = doll->SetToPose("Bend");
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->isManual) << "manual poses are not set";
    // SetToPose writes the transforms directly, so the angle is there without a step.
    EXPECT_NEAR(spine->LocalEulerAngles().x, 45.f, 1e-3f);
    EXPECT_EQ(doll->SetToPose("Missing"), nullptr);

    doll->Solidify(true); // bodies follow their transforms while tweened
    EXPECT_NE(doll->TweenToPose("Still", 0.5f), nullptr);
    // The tween takes 0.5 s, which is 25 steps at 50 per second; the 26th carries it past its end.
    world.Step(26);
    EXPECT_NEAR(spine->LocalEulerAngles().x, 0.f, 1e-3f);
    ExpectNear(spine->LocalPosition(), {0.f, 0.3f, 0.f});
}

TEST_F(DollTest, TargetRotationMatchesHandComputedQuaternionsInBothSpaces)
{
    ConfigurableJoint* j = Part("Armature_Hip/Armature_Spine")->joint.Get();
    const Quaternion target = Quaternion::Euler(30.f, 0.f, 0.f);
    // A start rotation other than the identity, and about another axis than the target, exposes a
    // left-out factor or a wrong order of multiplication.
    const Quaternion start = Quaternion::Euler(0.f, 0.f, 10.f);

    // Axis x, secondary y: joint space is the bone's own, W is the identity.
    JointExtensions::SetTargetRotationLocal(j, target, start);
    // With W as the identity, the conversion into joint space drops out and only inverse target
    // times start is left.
    ExpectSameRotation(j->TargetRotation(), Quaternion::Inverse(target) * start);

    // Axis y, secondary z: forward = y x z = x, up = x x y = z; W turns z onto x and y onto z.
    j->SetAxis({0.f, 1.f, 0.f});
    j->SetSecondaryAxis({0.f, 0.f, 1.f});
    // Built from the forward and up vectors named above; the next two checks confirm the axis
    // mapping before w is used in an expected value.
    const Quaternion w = Quaternion::LookRotation({1.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    ExpectNear(w * Vector3(0.f, 0.f, 1.f), {1.f, 0.f, 0.f});
    ExpectNear(w * Vector3(0.f, 1.f, 0.f), {0.f, 0.f, 1.f});
    JointExtensions::SetTargetRotation(j, target, start);
    ExpectSameRotation(j->TargetRotation(), Quaternion::Inverse(w) * Quaternion::Inverse(target) * start * w);
    EXPECT_FALSE(world.Log().Contains(LogLevel::Error, "SetTargetRotation"));

    // World space: the target is first taken into the parent's space.
    doll->hip->GetTransform()->SetRotation(Quaternion::Euler(0.f, 90.f, 0.f));
    j->SetConfiguredInWorldSpace(true);
    JointExtensions::SetTargetRotation(j, target, start);
    // The hip is turned by 90 degrees about y, so leaving out this step would give a visibly
    // different target.
    const Quaternion inParent = Quaternion::Inverse(Quaternion::Euler(0.f, 90.f, 0.f)) * target;
    ExpectSameRotation(j->TargetRotation(),
                       Quaternion::Inverse(w) * Quaternion::Inverse(inParent) * start * w);
    EXPECT_FALSE(world.Log().Contains(LogLevel::Error, "SetTargetRotation"));

    // The wrong form for the joint's space says so and computes anyway.
    JointExtensions::SetTargetRotationLocal(j, target, start);
    // The shorter text searched for above is also contained in this message, so the checks for no
    // error have to come before this call.
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error,
                                     "SetTargetRotationLocal should not be used with joints that "
                                     "are configured in world space. For world space joints, use "
                                     "SetTargetRotation."));
    // The local form uses the target as it is, without taking it into the parent's space, even
    // though the joint is set to world space.
    ExpectSameRotation(j->TargetRotation(), Quaternion::Inverse(w) * Quaternion::Inverse(target) * start * w);
    j->SetConfiguredInWorldSpace(false);
    JointExtensions::SetTargetRotationWorld(j, target, start);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error,
                                     "SetTargetRotation must be used with joints that are "
                                     "configured in world space. For local space joints, use "
                                     "SetTargetRotationLocal."));
}

TEST_F(DollTest, FollowingAPoseUnderGravityStaysFiniteAndTheJointsHold)
{
    Holder(false);
    // A kinematic hip is not moved by gravity, so it anchors the other bones.
    doll->hip->rb->SetIsKinematic(true); // hung by the hip
    doll->DistributeMass();
    // Has to follow DistributeMass, because the scales are ratios of the masses set there.
    doll->CorrectMassScales();
    ASSERT_NE(doll->FollowPose("Still"), nullptr);
    const Vector3 hip = doll->hip->GetTransform()->Position();
    world.Step(100); // two seconds
    Transform* spine = Part("Armature_Hip/Armature_Spine")->GetTransform();
    Transform* head = Part("Armature_Hip/Armature_Spine/Armature_Head")->GetTransform();
    Transform* leg = Part("Armature_Hip/Armature_LeftUpLeg/Armature_LeftLeg")->GetTransform();
    for (const auto& ref : doll->bodyparts)
    {
        // A joint that blows up shows as infinite or NaN coordinates, which are reported here with
        // the bone's name.
        const Vector3 p = ref->GetTransform()->Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            << ref->GetSceneObject()->Name();
    }
    ExpectNear(doll->hip->GetTransform()->Position(), hip);
    // The expected distances are the local offsets the bones were built with, 0.3 and 0.4; a joint
    // may stretch by at most 0.02.
    EXPECT_NEAR((spine->Position() - hip).Magnitude(), 0.3f, 0.02f) << "the spine's joint holds";
    EXPECT_NEAR((head->Position() - spine->Position()).Magnitude(), 0.4f, 0.02f);
    EXPECT_NEAR((leg->Position() - leg->Parent()->Position()).Magnitude(), 0.4f, 0.02f);
    // The distance alone would also hold for a spine hanging below the hip, so the height is
    // checked separately.
    EXPECT_GT(spine->Position().y, hip.y) << "the driven spine stays up against gravity";
}
