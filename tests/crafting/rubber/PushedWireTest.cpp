#include "crafting/rubber/PushedWire.h"
#include "crafting/CraftingTypes.h"
#include "crafting/rubber/RotationComponent.h"
#include "crafting/splines/BezierSplines.h"
#include "engine/content/Content.h"
#include "engine/math/Quaternion.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::Vector3;

namespace
{
// A piece of four bodies 0.1 apart along y, hidden, with straight paths below it.
struct PieceTest : ::testing::Test
{
    engine::testing::World world;
    PushedWire* piece = nullptr;

    PieceTest()
    {
        world.MakeScene();
        engine::RegisterEngineTypes();
        crafting::RegisterCraftingTypes();
        auto* root = SceneObject::Create("Piece");
        root->SetActive(false);
        piece = root->AddComponent<PushedWire>();
        for (int i = 0; i < 4; ++i)
        {
            auto* body = SceneObject::Create("Body" + std::to_string(i));
            body->GetTransform()->SetParent(root->GetTransform());
            body->GetTransform()->SetLocalPosition({0.f, 0.15f - 0.1f * i, 0.f});
            auto* rb = body->AddComponent<engine::Rigidbody>();
            rb->SetIsKinematic(true);
            rb->SetMass(0.05f);
            body->AddComponent<engine::SphereCollider>()->SetRadius(0.02f);
            piece->m_rbs.push_back(rb);
        }
        auto* renderer = root->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetEnabled(false);
        piece->m_meshRenderer = renderer;
        piece->m_forsePower = {4.f, 2.f, 1.f};
        piece->m_forceCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        root->SetActive(true);
    }

    // A straight path from the piece's origin to `end` (local), on a turned child object.
    BezierSplines* Path(Vector3 end)
    {
        auto* object = SceneObject::Create("Path");
        object->GetTransform()->SetParent(piece->GetTransform());
        object->GetTransform()->SetLocalPosition({0.f, 0.f, 0.f});
        object->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.f, 0.f, 40.f));
        auto* path = object->AddComponent<BezierSplines>();
        path->_points = {Vector3(), end / 3.f, end * (2.f / 3.f), end};
        path->_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
        piece->m_trajectorys.push_back(path);
        return path;
    }
};

bool AllKinematic(const PushedWire& piece, bool kinematic)
{
    for (const auto& rb : piece.m_rbs)
        if (rb->IsKinematic() != kinematic)
            return false;
    return true;
}
} // namespace

TEST_F(PieceTest, ATiltedRingsPieceIsFlungByForcesFadingAlongIt)
{
    piece->Push(Vector3(0.f, 1.f, 0.f)); // a flat ring: not upright
    EXPECT_TRUE(AllKinematic(*piece, false));
    EXPECT_FALSE(piece->IsSliding());
    // c = curve((n - j) / n): 1, 0.75, 0.5, 0.25; the drag is twice that.
    const float drags[] = {2.f, 1.5f, 1.f, 0.5f};
    for (size_t j = 0; j < 4; ++j)
        EXPECT_FLOAT_EQ(piece->m_rbs[j]->Drag(), drags[j]) << "body " << j;
    EXPECT_FALSE(static_cast<engine::Component*>(piece->m_meshRenderer.Get())->Enabled())
        << "hidden until the bodies have moved once";
    world.Step(4);
    EXPECT_TRUE(static_cast<engine::Component*>(piece->m_meshRenderer.Get())->Enabled());
    // Normal along y: the x force is given whole (|normal . down| = 1), the y force at its half share.
    const Vector3 v0 = piece->m_rbs[0]->Velocity();
    const Vector3 v3 = piece->m_rbs[3]->Velocity();
    EXPECT_GT(v0.x, 0.f);
    EXPECT_GT(v0.x, v3.x * 3.f) << "the first body is pushed hardest";
    EXPECT_GT(v0.x, v0.z * 2.f);
}

TEST_F(PieceTest, AnUprightRingsPieceSlidesAlongItsOnlyPathThenFalls)
{
    BezierSplines* path = Path({0.f, -1.f, 0.f});
    piece->m_wireLenght = 0.4f;
    piece->m_verticalMoveTime = 0.5f;
    piece->m_afterTrajectoryForce = {0.f, 0.f, 1.f};
    piece->Push(Vector3(1.f, 0.f, 0.f));
    EXPECT_EQ(piece->ChosenTrajectory(), path) << "a single path is always the one";
    EXPECT_EQ(path->GetTransform()->Rotation(), engine::Quaternion::Identity()) << "paths run in world axes";
    EXPECT_TRUE(AllKinematic(*piece, true));
    // Body i ends at fraction (1 - L) + L - step i, step = L / n = 0.1; the path runs 1 unit straight down.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(piece->IsSliding());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(piece->m_rbs[i]->GetTransform()->Position().y, -(1.f - 0.1f * i), 0.05f) << "body " << i;
    EXPECT_TRUE(AllKinematic(*piece, false)) << "free after the slide";
}

TEST_F(PieceTest, APieceFreezesTwoSecondsAfterFallingLowAndNotBefore)
{
    piece->Push(Vector3(0.f, 1.f, 0.f));
    // Still high: never frozen, however long it lies there.
    for (auto& rb : piece->m_rbs)
        rb->SetUseGravity(false);
    for (auto& rb : piece->m_rbs)
        rb->SetVelocity({});
    world.StepSeconds(3.f);
    EXPECT_FALSE(piece->m_sliping);
    // Dropped below the floor line: frozen two seconds later.
    for (auto& rb : piece->m_rbs)
    {
        rb->SetIsKinematic(true);
        rb->GetTransform()->SetPosition({0.f, -0.5f, 0.f});
        rb->SetIsKinematic(false);
        rb->SetVelocity({});
    }
    world.Step(1);
    EXPECT_TRUE(piece->m_sliping);
    EXPECT_TRUE(AllKinematic(*piece, false));
    world.StepSeconds(2.1f);
    EXPECT_TRUE(AllKinematic(*piece, true));
}

TEST(RotationComponentTest, SpinsAboutItsOwnAxes)
{
    engine::testing::World world;
    world.MakeScene();
    auto* object = SceneObject::Create("Spinner");
    object->GetTransform()->SetRotation(engine::Quaternion::Euler(90.f, 0.f, 0.f));
    object->AddComponent<RotationComponent>()->m_rotationVector = {0.f, 0.f, 90.f};
    world.StepSeconds(1.f);
    // 90 degrees about its own z, which the first turn laid along world -y.
    const Vector3 right = object->GetTransform()->Right();
    EXPECT_NEAR(std::fabs(right.z), 1.f, 0.05f);
}
