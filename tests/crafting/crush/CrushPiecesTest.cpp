/*
 * Checks the crushing parts one at a time, without the level around them: the swap from whole
 * cookie to pieces and the push they get, the wish's delayed flight to the camera, its tap event
 * and the generated meshes. The fixture supplies a scene and registered types, and Cookie builds a
 * breakable object whose bodies a test can measure. Crush changes the objects at once, while
 * velocities and flights need the world to be stepped before they can be read.
 */
#include "crafting/crush/CookieMesh.h"
#include "crafting/crush/CrashableObject.h"
#include "crafting/crush/CrushTypes.h"
#include "crafting/crush/WishesRoll.h"
#include "engine/content/Content.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using engine::SceneObject;
using engine::Vector3;

struct CrushPiecesTest : ::testing::Test
{
    engine::testing::World world;
    CrushPiecesTest()
    {
        world.MakeScene();
        engine::RegisterEngineTypes();
        crafting::RegisterCrushTypes();
    }
    ~CrushPiecesTest() override { engine::Graphics::Reset(); }

    // A cookie at the origin whose pieces sit around it, gravity off so only the crush moves them.
    CrashableObject* Cookie(std::vector<engine::Rigidbody*>& pieces)
    {
        auto* root = SceneObject::Create("Cookie");
        auto* whole = SceneObject::Create("Whole");
        whole->GetTransform()->SetParent(root->GetTransform());
        auto* broken = SceneObject::Create("Broken");
        broken->GetTransform()->SetParent(root->GetTransform());
        // Two pieces lie opposite each other on x and one lies on z, each 0.5 from the origin. A
        // crush at the origin therefore has to send them in three different directions, and the
        // order here is the order of the pieces vector that the tests index.
        const Vector3 places[] = {{0.5f, 0.f, 0.f}, {-0.5f, 0.f, 0.f}, {0.f, 0.f, 0.5f}};
        for (const Vector3& p : places)
        {
            auto* piece = SceneObject::Create("Piece");
            piece->GetTransform()->SetParent(broken->GetTransform());
            piece->GetTransform()->SetPosition(p);
            piece->AddComponent<engine::BoxCollider>();
            auto* body = piece->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            pieces.push_back(body);
        }
        broken->SetActive(false);
        auto* cookie = root->AddComponent<CrashableObject>();
        cookie->m_wholeObject = whole;
        cookie->m_brokenObject = broken;
        return cookie;
    }
};

TEST_F(CrushPiecesTest, CrushSwapsToThePiecesAndPushesThemByForceTimesImpact)
{
    std::vector<engine::Rigidbody*> pieces;
    CrashableObject* cookie = Cookie(pieces);
    int crushed = 0;
    cookie->EventOnCrushed.AddListener([&] { ++crushed; });
    world.Step();
    cookie->Crush(Vector3(0.f, 0.f, 0.f), 0.5f);
    EXPECT_FALSE(cookie->m_wholeObject->ActiveSelf());
    EXPECT_TRUE(cookie->m_brokenObject->ActiveSelf());
    EXPECT_EQ(crushed, 1);
    world.Step(3);
    // Each piece flies away from the crash point.
    EXPECT_GT(pieces[0]->Velocity().x, 0.05f);
    EXPECT_LT(pieces[1]->Velocity().x, -0.05f);
    EXPECT_GT(pieces[2]->Velocity().z, 0.05f);
}

// Builds a new cookie for each impact and compares the speed of the same piece. Going from 0.5 to
// 1 must double the speed within 5 percent, while zero impact still breaks the cookie and raises
// the event but leaves the piece at rest.
TEST_F(CrushPiecesTest, HarderImpactPushesHarderAndZeroImpactNotAtAll)
{
    float speeds[3] = {};
    const float impacts[3] = {0.f, 0.5f, 1.f};
    for (int i = 0; i < 3; ++i)
    {
        std::vector<engine::Rigidbody*> pieces;
        CrashableObject* cookie = Cookie(pieces);
        int crushed = 0;
        cookie->EventOnCrushed.AddListener([&] { ++crushed; });
        world.Step();
        cookie->Crush(Vector3(), impacts[i]);
        world.Step(3);
        EXPECT_EQ(crushed, 1) << "impact " << impacts[i];
        EXPECT_TRUE(cookie->m_brokenObject->ActiveSelf());
        speeds[i] = pieces[0]->Velocity().Magnitude();
        // Removes this round's cookie and steps once before the next is built at the same place,
        // so old pieces cannot collide with new ones.
        SceneObject::Destroy(cookie->GetSceneObject());
        world.Step();
    }
    EXPECT_EQ(speeds[0], 0.f) << "no push at zero impact";
    EXPECT_GT(speeds[1], 0.f);
    EXPECT_NEAR(speeds[2], 2.f * speeds[1], speeds[1] * 0.05f) << "force times impact";
}

// The swap belongs to Crush. Calling OnCrushed by itself informs the listeners and leaves the
// whole cookie showing.
TEST_F(CrushPiecesTest, OnCrushedOnlyRaisesTheEvent)
{
    std::vector<engine::Rigidbody*> pieces;
    CrashableObject* cookie = Cookie(pieces);
    int crushed = 0;
    cookie->EventOnCrushed.AddListener([&] { ++crushed; });
    cookie->OnCrushed();
    EXPECT_EQ(crushed, 1);
    EXPECT_TRUE(cookie->m_wholeObject->ActiveSelf());
    EXPECT_FALSE(cookie->m_brokenObject->ActiveSelf());
}

// The flight has three phases, sampled at running totals of 0.45 s (before the 0.5 s delay ends),
// 1.05 s (about halfway through the 1 s flight) and 1.55 s (just after the arrival at 1.5 s).
TEST_F(CrushPiecesTest, WishFliesToItsPlaceBeforeTheCameraAfterTheDelay)
{
    auto* cameraObject = SceneObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({1.f, 2.f, -3.f});
    cameraObject->GetTransform()->SetEulerAngles({30.f, 0.f, 0.f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* paper = SceneObject::Create("Wish")->AddComponent<WishesRoll>();
    paper->m_camera = camera;
    paper->m_cameraOffset = {0.5f, 2.f, 2.f};
    paper->m_targetRotation = {30.f, 0.f, 0.f};
    paper->m_delayBeforeStar = 0.5f;
    paper->m_animationTime = 1.f;

    const Vector3 forward = cameraObject->GetTransform()->Forward();
    // The offset is not turned with the camera as a whole: x is added as it is, giving 1 + 0.5 =
    // 1.5, while y and z scale the matching parts of the camera's forward direction.
    const Vector3 target = Vector3(1.f, 2.f, -3.f) + Vector3(0.5f, forward.y * 2.f, forward.z * 2.f);
    const Vector3 got = paper->TargetPosition();
    EXPECT_NEAR(got.x, target.x, 1e-5f);
    EXPECT_NEAR(got.y, target.y, 1e-5f);
    EXPECT_NEAR(got.z, target.z, 1e-5f);

    bool done = false;
    paper->MoveToCamera([&] { done = true; });
    world.StepSeconds(0.45f);
    EXPECT_NEAR(paper->GetTransform()->Position().Magnitude(), 0.f, 1e-5f) << "still waiting";
    world.StepSeconds(0.6f);
    EXPECT_FALSE(done) << "in flight";
    world.StepSeconds(0.5f);
    EXPECT_TRUE(done);
    const Vector3 end = paper->GetTransform()->Position();
    EXPECT_NEAR(end.x, target.x, 1e-4f);
    EXPECT_NEAR(end.y, target.y, 1e-4f);
    EXPECT_NEAR(end.z, target.z, 1e-4f);
    EXPECT_NEAR(paper->GetTransform()->EulerAngles().x, 30.f, 0.01f);
}

// The paper reports each tap, two for two, so limiting the level to one finish is left to the
// listener. Removing the token ends the reports.
TEST_F(CrushPiecesTest, TapOnThePaperRaisesRollClicked)
{
    auto* paper = SceneObject::Create("Wish")->AddComponent<WishesRoll>();
    int taps = 0;
    const auto token = paper->EventRollClicked().Add([&] { ++taps; });
    paper->OnClicked();
    paper->OnClicked();
    EXPECT_EQ(taps, 2);
    paper->EventRollClicked().Remove(token);
    paper->OnClicked();
    EXPECT_EQ(taps, 2);
}

TEST_F(CrushPiecesTest, CookieMeshesCloseAndRefuseBadSettings)
{
    engine::Mesh* cookie = CookieMesh::CreateCookie({});
    ASSERT_NE(cookie, nullptr);
    // 41 * 25 is 1025 vertices for the default settings.
    EXPECT_EQ(cookie->VertexCount(), 41 * 25);
    // The cookie rests on y = 0 and spans about two arc radii across.
    EXPECT_NEAR(cookie->GetBounds().Min().y, 0.f, 1e-3f);
    EXPECT_GT(cookie->GetBounds().Size().x, 0.6f);
    engine::Mesh* shard = CookieMesh::CreateShard({});
    ASSERT_NE(shard, nullptr);
    // The upper bound works out at about 0.302.
    EXPECT_LE(shard->GetBounds().Size().x, 2.f * 0.12f * 1.26f);

    // One field is changed in each settings object and the rest keep their defaults, so the
    // refusal can be traced to that field. A refusal is a null result, which callers have to check
    // for.
    CookieMesh::CookieSettings bad;
    bad.rings = 2;
    EXPECT_EQ(CookieMesh::CreateCookie(bad), nullptr);
    CookieMesh::ShardSettings flat;
    flat.sizeY = 0.f;
    EXPECT_EQ(CookieMesh::CreateShard(flat), nullptr);
}

} // namespace
