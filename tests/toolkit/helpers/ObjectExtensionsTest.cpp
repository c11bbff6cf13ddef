/*
 * Exercises ObjectExtensions on live scenes: walking and editing a transform tree, finding
 * components with and without a cache, measuring sprites, colliders and cameras, and running timed
 * callbacks. The hierarchy tests share a fixture that builds the same small tree before each test,
 * while the geometry and routine tests build their own world. Each test needs a scene before it
 * creates objects, and frame-dependent results appear only after the world is stepped. Tests that
 * change the time scale or the active render target put it back, since both are set through static
 * calls.
 */
#include "toolkit/helpers/ObjectExtensions.h"

#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using TamselExtra::ObjectExtensions;

namespace
{
// Holds no data, so tests tell instances apart by pointer alone. It also serves as the host on
// which routines run.
class Probe : public engine::Component
{
};

// p / a / b / c, plus an unrelated root u; names are the keys of the tables below.
struct HierarchyTest : ::testing::Test
{
    engine::testing::World world;
    Transform *p = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *u = nullptr;
    void SetUp() override
    {
        // The scene has to exist before the first Create, and each parent before its child,
        // because the parent transform is passed to Create.
        world.MakeScene();
        p = SceneObject::Create("p")->GetTransform();
        a = SceneObject::Create("a", p)->GetTransform();
        b = SceneObject::Create("b", a)->GetTransform();
        c = SceneObject::Create("c", b)->GetTransform();
        u = SceneObject::Create("u")->GetTransform();
    }
    Transform* Named(const std::string& n) const
    {
        // Any name outside the chain falls through to u, so an object added to the tree needs its
        // own case here before a table can use it.
        return n == "p" ? p : n == "a" ? a : n == "b" ? b : n == "c" ? c : u;
    }
};
} // namespace

TEST_F(HierarchyTest, PathsAndDepths)
{
    struct Row
    {
        const char* child;
        const char* parent;
        bool includeRoot;
        // nullopt means that child does not lie at or below parent, and it goes together with a
        // depth of -1. An object measured from itself does have a path, with depth 0.
        std::optional<std::string> path;
        int depth;
    };
    // includeRoot changes the path but not the depth: c lies 3 levels below p whether or not p is
    // written in front. The last row swaps the two ends, which shows that the search only goes
    // upwards from the child.
    const Row rows[] = {
        {"c", "p", false, "a/b/c", 3},       {"c", "p", true, "p/a/b/c", 3}, {"b", "a", false, "b", 1},
        {"c", "u", false, std::nullopt, -1}, {"p", "p", false, "", 0},       {"p", "p", true, "p", 0},
        {"p", "c", false, std::nullopt, -1},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(std::string(r.child) + " from " + r.parent);
        EXPECT_EQ(ObjectExtensions::GetPathFrom(Named(r.child), Named(r.parent), r.includeRoot), r.path);
        EXPECT_EQ(ObjectExtensions::GetDepthFrom(Named(r.child), Named(r.parent)), r.depth);
    }
    // The Ref is taken while c is alive. After the destruction the raw pointer c must not be
    // followed, whereas the Ref can still be asked, and both calls must then answer as for an
    // unrelated object.
    engine::Ref<Transform> gone(c);
    engine::Object::DestroyImmediate(c->GetSceneObject());
    EXPECT_EQ(ObjectExtensions::GetPathFrom(gone.Get(), p, false), std::nullopt);
    EXPECT_EQ(ObjectExtensions::GetDepthFrom(gone.Get(), p), -1);
}

TEST_F(HierarchyTest, ChildPathDictionary)
{
    // With c gone the chain is p, a and b, so the dictionary has three entries: the starting
    // transform is a key as well as its descendants.
    engine::Object::DestroyImmediate(c->GetSceneObject());
    const auto plain = ObjectExtensions::GetChildPathDictionary(p);
    EXPECT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain.at(p), "");
    EXPECT_EQ(plain.at(a), "a");
    EXPECT_EQ(plain.at(b), "a/b");
    // The second argument replaces the slash between names and the third puts the root's name in
    // front, so b changes from a/b to p.a.b.
    const auto rooted = ObjectExtensions::GetChildPathDictionary(p, ".", true);
    EXPECT_EQ(rooted.at(p), "p");
    EXPECT_EQ(rooted.at(a), "p.a");
    EXPECT_EQ(rooted.at(b), "p.a.b");
}

TEST_F(HierarchyTest, DoDeepOrdersFindDeepAndChildCreation)
{
    // Created after a, so it is the second child of p and shows where siblings fall in each order.
    SceneObject::Create("a2", p);
    std::vector<std::string> seen;
    const auto record = [&](Transform* t) { seen.push_back(t->GetSceneObject()->Name()); };
    ObjectExtensions::DoDeep(p, record);
    EXPECT_EQ(seen, (std::vector<std::string>{"p", "a", "b", "c", "a2"}));
    seen.clear();
    // Passing false visits children before their parent, but siblings keep their order: the whole
    // branch of a is finished before a2, and p comes last.
    ObjectExtensions::DoDeep(p, record, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "b", "a", "a2", "p"}));
    // A null action is accepted and must simply return.
    ObjectExtensions::DoDeep(p, nullptr);

    EXPECT_EQ(ObjectExtensions::FindDeep(p, "c"), c) << "searched below the direct children";
    // The full path from p would be a/b/c, so the match has to start at a, one level down.
    EXPECT_EQ(ObjectExtensions::FindDeep(p, "b/c"), c) << "a path from a descendant";
    EXPECT_EQ(ObjectExtensions::FindDeep(p, "nothing"), nullptr);

    c->SetLocalPosition({1, 2, 3});
    EXPECT_EQ(ObjectExtensions::GetOrCreateChildTransform(b, "c"), c);
    // No child called d exists under b, so one is created there with a zero local position and
    // unit scale.
    Transform* made = ObjectExtensions::GetOrCreateChildTransform(b, "d");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), b);
    EXPECT_EQ(made->LocalPosition(), Vector3());
    EXPECT_EQ(made->LocalScale(), Vector3::One());

    // The layer spreads down from a to its descendants, so c changes, while p above it keeps layer
    // 0.
    ObjectExtensions::SetLayer(a->GetSceneObject(), 7);
    EXPECT_EQ(c->GetSceneObject()->Layer(), 7);
    EXPECT_EQ(p->GetSceneObject()->Layer(), 0);
}

TEST_F(HierarchyTest, ClearChildrenWithAPredicateAndOfAType)
{
    // A Ref turns false once its object is destroyed, which lets the checks below ask about
    // objects that may be gone.
    engine::Ref<SceneObject> keep(SceneObject::Create("keep", p));
    engine::Ref<SceneObject> drop(SceneObject::Create("drop", p));
    engine::Ref<SceneObject> aRef(a->GetSceneObject());
    // The predicate picks what to destroy, not what to keep. The removal is immediate here, since
    // the checks follow without a step. The branch of a goes with it, so the fixture's a, b and c
    // must not be used after this call.
    ObjectExtensions::ClearChildren(p, true, false,
                                    [](Transform* t) { return t->GetSceneObject()->Name() != "keep"; });
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_FALSE(aRef);

    keep->AddComponent<Probe>();
    engine::Ref<SceneObject> inner(SceneObject::Create("inner", keep->GetTransform()));
    inner->AddComponent<Probe>();
    // Unlike the call above, this one takes effect when the frame ends, so keep is still alive
    // until the world is stepped.
    ObjectExtensions::ClearChildrenOfType<Probe>(keep->GetTransform());
    EXPECT_TRUE(keep) << "deferred to the end of the frame";
    world.Step();
    EXPECT_FALSE(inner);
    EXPECT_FALSE(keep) << "the transform's own object carries the type too";
}

TEST_F(HierarchyTest, LookupsByDirection)
{
    // The asker used first sits in the middle of the chain, so the downward and upward searches
    // have different answers: c below it and a above it.
    Probe* onA = a->GetSceneObject()->AddComponent<Probe>();
    Probe* onC = c->GetSceneObject()->AddComponent<Probe>();
    Probe* onB = b->GetSceneObject()->AddComponent<Probe>();
    using Dir = ObjectExtensions::GetDir;

    Probe* found = nullptr;
    ObjectExtensions::AutoGet(onB, found, Dir::Self);
    EXPECT_EQ(found, onB);
    ObjectExtensions::AutoGet(onB, found, static_cast<Dir>(7));
    EXPECT_EQ(found, onB) << "an unknown direction is Self";
    // Both list searches start with the asker's own object and then move away from it, so onB
    // leads each result.
    EXPECT_EQ(ObjectExtensions::AutoGet<Probe>(onB, Dir::Child), (std::vector<Probe*>{onB, onC}));
    EXPECT_EQ(ObjectExtensions::AutoGet<Probe>(onB, Dir::Parent), (std::vector<Probe*>{onB, onA}));

    // A camera does the asking because p carries no Probe, which forces the search to go below its
    // own object.
    auto* atP = p->GetSceneObject()->AddComponent<engine::Camera>();
    ObjectExtensions::AutoGet(atP, found, Dir::Child);
    EXPECT_EQ(found, onA) << "depth first, the nearest in hierarchy order";
    // Switching a off makes b and c inactive in the hierarchy too, so no Probe is left to find.
    // The output variable is then set to null; it does not keep onA from the previous call.
    a->GetSceneObject()->SetActive(false);
    ObjectExtensions::AutoGet(atP, found, Dir::Child);
    EXPECT_EQ(found, nullptr);
    ObjectExtensions::AutoGet(atP, found, Dir::Child, true);
    EXPECT_EQ(found, onA);

    auto* atC = c->GetSceneObject()->AddComponent<engine::Camera>();
    // The cache stays empty after a failed search, so the next call, which includes inactive
    // objects, searches again and finds onC on the asker's own object.
    engine::Ref<Probe> parentCache;
    EXPECT_EQ(ObjectExtensions::AutoGetParentAndCache(atC, parentCache), nullptr)
        << "inactive objects are skipped; nothing is cached";
    EXPECT_EQ(ObjectExtensions::AutoGetParentAndCache(atC, parentCache, true), onC);
    // Destroying the cached component empties the Ref. The next call takes that as not yet looked
    // up and climbs from c to b.
    engine::Object::DestroyImmediate(onC);
    EXPECT_EQ(ObjectExtensions::AutoGetParentAndCache(atC, parentCache, true), onB) << "looked up again";
}

TEST_F(HierarchyTest, CachedLookupOnceThenAgainAfterDestruction)
{
    Probe* onB = b->GetSceneObject()->AddComponent<Probe>();
    Probe* onC = c->GetSceneObject()->AddComponent<Probe>();
    // The asker sits on a, which has no Probe yet, so the first search must go down to b and store
    // what it finds there.
    auto* asker = a->GetSceneObject()->AddComponent<engine::Camera>();
    engine::Ref<Probe> cache;
    EXPECT_EQ(ObjectExtensions::AutoGetAndCache(asker, cache), onB);
    EXPECT_EQ(cache.Get(), onB);
    // A nearer match added later is not seen: the cached one is alive.
    Probe* onA = a->GetSceneObject()->AddComponent<Probe>();
    EXPECT_EQ(ObjectExtensions::AutoGetAndCache(asker, cache), onB);
    // Once the cached match is dead the search runs afresh, and now it meets the Probe on the
    // asker's own object first.
    engine::Object::DestroyImmediate(onB);
    EXPECT_EQ(ObjectExtensions::AutoGetAndCache(asker, cache), onA);
    (void)onC;

    // The optional separates not yet searched from searched and found nothing. That is why the
    // Probe added to the same object afterwards does not show up in the second call.
    std::optional<std::vector<Probe*>> all;
    auto* lone = u->GetSceneObject()->AddComponent<engine::Camera>();
    EXPECT_TRUE(ObjectExtensions::AutoGetAndCache(lone, all).empty());
    u->GetSceneObject()->AddComponent<Probe>();
    EXPECT_TRUE(ObjectExtensions::AutoGetAndCache(lone, all).empty()) << "the empty array is cached too";
}

TEST(ObjectExtensionsGeometry, SpriteAndBoxColliderCorners)
{
    engine::testing::World world;
    world.MakeScene();
    engine::Texture2D* tex = engine::Texture2D::Create(128, 64);
    // The rectangle is divided by the texture size for the local texture rect: 32/128 and 16/64
    // both give 0.25, 64/128 and 32/64 both give 0.5. At 16 pixels per unit the object size is
    // 64/16 = 4 by 32/16 = 2.
    engine::Sprite* sprite = engine::Sprite::Create(tex, engine::Rect(32, 16, 64, 32), {0.5f, 0.5f}, 16.f);
    EXPECT_EQ(ObjectExtensions::LocalTextureRect(sprite), engine::Rect(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(ObjectExtensions::ObjectSize(sprite), Vector2(4, 2));

    SceneObject* go = SceneObject::Create("box");
    go->GetTransform()->SetPosition({1, 1, 0});
    go->GetTransform()->SetEulerAngles({0, 0, 90});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetOffset({1, 0});
    box->SetSize({2, 2});
    // Local corners ignore the object's position and rotation. The centre is the offset (1, 0) and
    // half the size is 1, so x runs from 0 to 2 and y from -1 to 1, starting at the lower left and
    // going up first.
    const auto local = ObjectExtensions::GetLocalCorners(box);
    EXPECT_EQ(local, (std::array<Vector2, 4>{Vector2(0, -1), Vector2(0, 1), Vector2(2, 1), Vector2(2, -1)}));
    // The corner order follows the local one: (0, -1) turned by 90 degrees is (1, 0), and adding
    // the position (1, 1) gives (2, 1).
    const auto world2 = ObjectExtensions::GetWorldCorners(box);
    const Vector2 expected[4] = {
        {2, 1}, {0, 1}, {0, 3}, {2, 3}}; // turned a quarter anticlockwise about (1, 1)
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(world2[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(world2[i].y, expected[i].y, 1e-5f) << i;
    }
    // Auto-tiling takes the sprite renderer's drawn size.
    box->SetAutoTiling(true);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    // The sprite draws 4 by 2 units, so the upper right corner is the offset (1, 0) plus (2, 1).
    // The collider's own size would have given (2, 1).
    EXPECT_EQ(ObjectExtensions::GetLocalCorners(box)[2], Vector2(3, 1));
    ObjectExtensions::SetAlpha(renderer, 0.25f);
    EXPECT_EQ(renderer->Color(), engine::Color(1, 1, 1, 0.25f));
}

TEST(ObjectExtensionsGeometry, CameraCornersOrthographicAndPerspective)
{
    engine::testing::World world;
    world.MakeScene();
    // The camera takes its aspect from the screen, here 2, so each half width below is twice the
    // half height.
    engine::Graphics::SetScreenSize(200, 100);
    SceneObject* go = SceneObject::Create("cam");
    go->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(2);
    // The second argument is the distance in front of the camera: from z = -10 a distance of 5
    // reaches z = -5. The orthographic size 2 is the half height, so the half width is 4.
    const auto ortho = ObjectExtensions::GetWorldCorners(cam, 5);
    const Vector3 orthoExpected[4] = {{-4, -2, -5}, {-4, 2, -5}, {4, 2, -5}, {4, -2, -5}};
    const auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-4f; };
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(ortho[i], orthoExpected[i])) << i;

    cam->SetOrthographic(false);
    // At 90 degrees the half height equals the distance, since tan 45 is 1. A distance of 3
    // therefore gives 3 by 6 at z = -7.
    cam->SetFieldOfView(90);
    const auto persp = ObjectExtensions::GetWorldCorners(cam, 3);
    const Vector3 perspExpected[4] = {{-6, -3, -7}, {-6, 3, -7}, {6, 3, -7}, {6, -3, -7}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(persp[i], perspExpected[i])) << i;
}

TEST(ObjectExtensionsGeometry, FrustumGizmoLinesInTheCameraSpace)
{
    engine::testing::World world;
    world.MakeScene();
    engine::Graphics::SetScreenSize(200, 100);
    SceneObject* go = SceneObject::Create("cam");
    go->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(1);
    cam->SetNearClipPlane(1);
    cam->SetFarClipPlane(3);
    // A matrix other than identity is set first, otherwise a call that merely reset the matrix
    // would also pass the check.
    const engine::Matrix4x4 before = engine::Matrix4x4::Translate({5, 5, 5});
    engine::DebugDraw::SetMatrix(before);
    ObjectExtensions::DrawGizmosFrustum(cam);
    EXPECT_EQ(engine::DebugDraw::Matrix(), before) << "the drawing matrix is restored";
    auto lines = engine::DebugDraw::Lines();
    // A frustum has four near edges, four far edges and four joining them.
    ASSERT_EQ(lines.size(), 12u);
    // The recorded points are in world space: clip planes at 1 and 3 from z = -10 give -9 and -7.
    // They lie evenly around the axis, so the earlier translation by 5 did not reach them.
    for (const auto& l : lines)
        for (const Vector3& p : {l.from, l.to})
        {
            EXPECT_NEAR(std::abs(p.x), 2.f, 1e-5f); // aspect 2 x orthographic size
            EXPECT_NEAR(std::abs(p.y), 1.f, 1e-5f);
            EXPECT_TRUE(std::abs(p.z + 9.f) < 1e-5f || std::abs(p.z + 7.f) < 1e-5f) << p.z;
        }
    // Clears the recorded lines; without it the second count would include the orthographic ones.
    engine::DebugDraw::Reset();
    cam->SetOrthographic(false);
    ObjectExtensions::DrawGizmosFrustum(cam);
    EXPECT_EQ(engine::DebugDraw::Lines().size(), 12u);
}

TEST(ObjectExtensionsGeometry, RenderToTexture2DReadsTheViewportPart)
{
    engine::testing::World world;
    world.MakeScene();
    engine::Graphics::SetScreenSize(40, 20);
    auto* cam = SceneObject::Create("cam")->AddComponent<engine::Camera>();
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(engine::Color::Green());
    // Half of the 40 by 20 screen in each direction is 20 by 10, the size expected of the picture.
    cam->SetRect(engine::Rect(0.25f, 0.5f, 0.5f, 0.5f));
    // A small target of its own shows that the screen, not this texture, decides the size: half of
    // 8 by 8 would be 4 by 4.
    engine::RenderTexture* own = engine::RenderTexture::Create(8, 8);
    cam->SetTargetTexture(own);
    engine::RenderTexture* active = engine::RenderTexture::Create(4, 4);
    engine::RenderTexture::SetActive(active);

    engine::Texture2D* shot = ObjectExtensions::RenderToTexture2D(cam);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 20);
    EXPECT_EQ(shot->Height(), 10);
    EXPECT_EQ(shot->Format(), engine::TextureFormat::RGB8);
    for (const engine::Color32& px : shot->GetPixels32())
        ASSERT_EQ(px, engine::Color32(0, 255, 0, 255));
    // The camera's target and the active render target must both be back as they were before the
    // call.
    EXPECT_EQ(cam->TargetTexture(), own);
    EXPECT_EQ(engine::RenderTexture::Active(), active);
    // The active target is static state, so it is unset before the test ends.
    engine::RenderTexture::SetActive(nullptr);
}

TEST(ObjectExtensionsRoutines, RepeatCallFrameByFrame)
{
    // Quarter seconds are exact in binary, so the elapsed times add up without error and can be
    // compared as text.
    engine::testing::World world(4); // 0.25 s frames
    world.MakeScene();
    world.Step(); // the first frame covers no time
    auto* host = SceneObject::Create("host")->AddComponent<Probe>();
    std::vector<std::string> calls;
    const auto call = [&](float t) { calls.push_back(std::to_string(t).substr(0, 4)); };
    ObjectExtensions::KRVARepeatCall(host, call, 1.f, false, [&] { calls.push_back("done"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"0.00"})) << "the first call runs at once";
    // Six steps are more than the second needs. At 1.00 the end callback runs in place of another
    // call, and the remaining steps must add nothing.
    world.Step(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"0.00", "0.25", "0.50", "0.75", "done"}));

    calls.clear();
    // A zero duration still makes the one immediate call, and the end callback follows in a later
    // frame.
    ObjectExtensions::KRVARepeatCall(host, call, 0.f, false, [&] { calls.push_back("done"); });
    world.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"0.00", "done"}));

    calls.clear();
    // A negative duration never ends by itself, so the handle is needed to stop it. The true
    // selects real time.
    const engine::RoutineHandle endless =
        ObjectExtensions::KRVARepeatCall(host, call, -1.f, true, [&] { calls.push_back("done"); });
    engine::Time::SetTimeScale(0.f);
    world.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"0.00", "0.25", "0.50"})) << "real time runs at scale 0";
    // Stopping the routine does not run its end callback, so the count stays at three.
    host->StopRoutine(endless);
    world.Step(2);
    EXPECT_EQ(calls.size(), 3u);
    engine::Time::SetTimeScale(1.f);
}

TEST(ObjectExtensionsRoutines, WaitsFrameByFrame)
{
    engine::testing::World world(4);
    world.MakeScene();
    world.Step(); // the first frame covers no time
    auto* host = SceneObject::Create("host")->AddComponent<Probe>();
    std::vector<std::string> done;
    ObjectExtensions::KRVAWait(host, engine::WaitForNextFrame(), [&] { done.push_back("frame"); });
    ObjectExtensions::KRVAWait(host, 0.5f, false, [&] { done.push_back("scaled"); });
    ObjectExtensions::KRVAWait(host, 0.5f, true, [&] { done.push_back("real"); });
    // A null callback is allowed; this wait must pass without effect while the others run.
    ObjectExtensions::KRVAWait(host, 0.25f, false, nullptr);
    // Nothing runs while the waits are being started, unlike the repeat call, whose first call is
    // immediate.
    EXPECT_TRUE(done.empty());
    world.Step();
    EXPECT_EQ(done, (std::vector<std::string>{"frame"}));
    engine::Time::SetTimeScale(0.f);
    // Both half-second waits stand at 0.25 when the scale becomes 0. Real time goes on to 0.5 and
    // fires, while the scaled wait stays put until the scale is 1 again.
    world.Step(2);
    EXPECT_EQ(done, (std::vector<std::string>{"frame", "real"}));
    engine::Time::SetTimeScale(1.f);
    world.Step(2);
    EXPECT_EQ(done, (std::vector<std::string>{"frame", "real", "scaled"}));
    // A routine stops with its host.
    ObjectExtensions::KRVAWait(host, 0.25f, false, [&] { done.push_back("late"); });
    // The host dies before the quarter second has passed, so the callback must not run in the
    // steps after it.
    engine::Object::DestroyImmediate(host->GetSceneObject());
    world.Step(2);
    EXPECT_EQ(done.size(), 3u);
}
