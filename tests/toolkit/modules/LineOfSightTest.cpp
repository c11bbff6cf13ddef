/*
 * Checks a cone of rays cast from an eye point, and the mesh made from it. A cast first returns
 * plain data with one line per ray; building turns that data into a fan or a strip of quads, and
 * baking does both and keeps the result on the caster. Later cases draw the baked mesh through a
 * camera and drive the caster from a preview component. The fixture's caster starts with its
 * default cone and without masks, and each test changes only the settings it needs.
 */
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/World.h"
#include "support/Screenshots.h"
#include "toolkit/modules/line_of_sight/LOSCaster.h"
#include "toolkit/modules/line_of_sight/LOSEditorDebug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using namespace TamselExtra::LineOfSight;

namespace
{
constexpr int WallLayer = 8;
constexpr int TargetLayer = 9;

struct LineOfSightTest : ::testing::Test
{
    engine::testing::World world;
    LOSCaster* caster = nullptr;
    void SetUp() override
    {
        world.MakeScene();
        // The caster's object is created after MakeScene so that there is a scene to hold it. The
        // fixture keeps a plain pointer and does not delete it.
        caster = SceneObject::Create("Guard")->AddComponent<LOSCaster>();
    }
    void TearDown() override { Graphics::Reset(); }
    // The collider is centred on the given point, so a box reaches half its size to either side.
    BoxCollider* Box(const char* name, Vector3 at, int layer, Vector3 size = {1.f, 1.f, 1.f})
    {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform()->SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    LOSCastData CastForward() const
    {
        // Direction and up are passed with lengths 2 and 3 on purpose: the cast has to return unit
        // vectors, and the reach must not grow with the input length.
        return caster->Cast({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, {0.f, 3.f, 0.f});
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_LT((a - b).Magnitude(), eps)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
} // namespace

TEST_F(LineOfSightTest, RaysSpreadEvenlyOverTheConeAndEndAtTheReach)
{
    // Arc length is the angle in radians times the distance: 30 degrees is 0.5236, times 8 gives
    // 4.18879.
    EXPECT_NEAR(caster->cone.arcLength(), 4.18879f, 1e-4f);
    const LOSCastData data = CastForward();
    ExpectNear(data.direction, {0.f, 0.f, 1.f});
    ExpectNear(data.up, {0.f, 1.f, 0.f});
    ASSERT_TRUE(data.lines.has_value());
    // With one unit of arc per ray, ceil(4.18879) gives 5 segments, and 5 segments have 6 bounding
    // rays, 6 degrees apart.
    ASSERT_EQ(data.lines->size(), 6u);
    const float angles[] = {-15, -9, -3, 3, 9, 15};
    for (size_t i = 0; i < 6; ++i)
    {
        const LOSLine& l = (*data.lines)[i];
        EXPECT_NEAR(l.angle, angles[i], 1e-4f) << i;
        // The ratio runs from 0 on the first ray to 1 on the last, so it divides by the 5 segments
        // and not by the 6 rays.
        EXPECT_NEAR(l.sweepRatio, static_cast<float>(i) / 5.f, 1e-6f);
        const Vector3 expected = Quaternion::AngleAxis(angles[i], Vector3::Up()) * Vector3(0.f, 0.f, 8.f);
        ExpectNear(l.farEnd, expected);
        ExpectNear(l.nearEnd, l.farEnd); // no masks: no physics query
        EXPECT_FLOAT_EQ(l.nearDistance, 8.f);
        EXPECT_FALSE(l.isHitObstruct);
        EXPECT_FALSE(l.isHitTarget);
    }
    EXPECT_LT((*data.lines)[0].farEnd.x, 0.f) << "a negative angle about up turns to the left of the axis";

    caster->coneDistanceReduction = 0.25f;
    const LOSCastData reduced = CastForward();
    // At the reduced reach of 6 the arc would be about 3.14 and give only 5 rays. Six rays show
    // that the count ignores the reduction, so rays do not jump while the distance changes.
    ASSERT_EQ(reduced.lines->size(), 6u) << "the ray count of the full distance";
    EXPECT_FLOAT_EQ((*reduced.lines)[2].nearDistance, 6.f);
    EXPECT_FLOAT_EQ(reduced.coneData.distance, 8.f) << "the cast keeps the configured cone";
    Mesh* m = caster->BuildMesh(reduced);
    std::vector<Vector2> uv1;
    m->GetUVs(1, uv1);
    EXPECT_FLOAT_EQ(uv1[3].y, 0.75f);
}

TEST_F(LineOfSightTest, ObstructionsStopRaysAndHideTargetsBehindThem)
{
    // Masks hold one bit per layer, so a layer number has to be shifted before it is stored.
    caster->obstructionMask = 1 << WallLayer;
    caster->targetMask = 1 << TargetLayer;
    caster->cone.angle = 60.f;
    caster->arcLengthPerRay = 2.f; // n = ceil(8.38 / 2) = 5: rays at -30, -18, -6, 6, 18, 30
    // The wall is 0.5 deep around z = 4, which puts its near face at 3.75. It ends at x = 1, and
    // the 18 degree ray is already at about x = 1.22 at that depth, so it passes by.
    Box("Wall", {0.f, 0.f, 4.f}, WallLayer, {2.f, 2.f, 0.5f});
    Box("Hidden", {0.f, 0.f, 6.f}, TargetLayer);
    Box("Seen", {1.55f, 0.f, 4.76f}, TargetLayer); // five units along the 18 degree ray
    Box("Ignored", {-1.2f, 0.f, 1.5f}, 0);
    const LOSCastData data = CastForward();
    ASSERT_EQ(data.lines->size(), 6u);
    const LOSLine& left = (*data.lines)[2];  // -6 degrees: into the wall
    const LOSLine& right = (*data.lines)[3]; // 6 degrees: into the wall too
    const LOSLine& seen = (*data.lines)[4];  // 18 degrees: past the wall onto "Seen"
    for (const LOSLine* l : {&left, &right})
    {
        EXPECT_TRUE(l->isHitObstruct);
        EXPECT_NEAR(l->nearEnd.z, 3.75f, 1e-3f) << "stopped at the wall's face";
        // The distance is measured along the ray and not along the axis: at 6 degrees it is about
        // 3.77 for a depth of 3.75.
        EXPECT_NEAR(l->nearDistance, (l->nearEnd - l->start).Magnitude(), 1e-3f);
        EXPECT_FALSE(l->isHitTarget) << "the target behind the wall is not seen";
    }
    EXPECT_FALSE(seen.isHitObstruct);
    ASSERT_TRUE(seen.isHitTarget);
    EXPECT_EQ(seen.hitTarget.collider->GetSceneObject()->Name(), "Seen");
    // A target does not shorten the ray; only an obstruction does, so the line keeps its full
    // reach of 8.
    EXPECT_FLOAT_EQ(seen.nearDistance, 8.f);
    EXPECT_FALSE((*data.lines)[1].isHitTarget) << "a layer in neither mask is invisible";
}

TEST_F(LineOfSightTest, BothMeshLayoutsWithTheirTextureCoordinates)
{
    const LOSCastData data = CastForward(); // n = 5
    Mesh* fan = caster->BuildMesh(data);
    EXPECT_TRUE(fan->Name().starts_with("line-of-sight-generated-")) << fan->Name();
    // One eye vertex plus the ends of six lines.
    ASSERT_EQ(fan->VertexCount(), 7);
    EXPECT_EQ(fan->AllTriangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6}));
    std::vector<Vector2> uv0, uv1;
    fan->GetUVs(0, uv0);
    fan->GetUVs(1, uv1);
    EXPECT_EQ(uv0[0], Vector2(0.5f, 0.f));
    EXPECT_EQ(uv1[0], Vector2(0.5f, 0.f));
    // The first set maps a line with sweep ratio r to (0.5 + 0.5 cos(pi r), sin(pi r)), so the
    // sweep runs from x = 1 to x = 0.
    EXPECT_NEAR(uv0[1].x, 1.f, 1e-6f) << "the half ellipse starts at (1, 0)";
    EXPECT_NEAR(uv0[6].x, 0.f, 1e-6f);
    EXPECT_NEAR(uv0[6].y, 0.f, 1e-6f);
    EXPECT_NEAR(uv0[3].y, std::sin(3.14159265f * 0.4f), 1e-5f);
    EXPECT_EQ(uv1[4], Vector2(0.6f, 1.f));
    for (const Vector3& n : fan->Normals())
        ExpectNear(n, {0.f, 1.f, 0.f});

    caster->meshType = LOSCaster::MeshType::Quads;
    Mesh* quads = caster->BuildMesh(data);
    // Quads give each line its own eye vertex and end vertex, 6 * 2 = 12, where the fan shares a
    // single eye.
    ASSERT_EQ(quads->VertexCount(), 12);
    const std::vector<int> tris = quads->AllTriangles();
    ASSERT_EQ(tris.size(), 30u);
    EXPECT_EQ(std::vector<int>(tris.begin(), tris.begin() + 6), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    quads->GetUVs(0, uv0);
    quads->GetUVs(1, uv1);
    EXPECT_EQ(uv0, uv1) << "both sets alike";
    EXPECT_EQ(uv0[2], Vector2(0.2f, 0.f));
    EXPECT_EQ(uv0[3], Vector2(0.2f, 1.f));
    ExpectNear(quads->Vertices()[2], {0.f, 0.f, 0.f});

    LOSCastData none = data;
    // Absent lines and an empty list differ: without lines the mesh stays empty, while an empty
    // list still gets the fan's eye vertex.
    none.lines.reset();
    EXPECT_EQ(caster->BuildMesh(none)->VertexCount(), 0);
    none.lines.emplace();
    caster->meshType = LOSCaster::MeshType::Fan;
    EXPECT_EQ(caster->BuildMesh(none)->VertexCount(), 1) << "no lines: the eye vertex alone";
}

TEST_F(LineOfSightTest, DegenerateConesStillCastTheirEdgesAndTheCountIsCapped)
{
    struct Row
    {
        float angle, distance, spacing;
        int segments;
    };
    // An angle or distance of 0 makes the arc 0, and a spacing of 0 or less cannot divide it, so
    // these rows fall back to one segment. The tiny spacing would ask for over four million
    // segments and meets the cap. The last row divides to 2.5 and rounds up to 3.
    for (const Row& r :
         {Row{0.f, 8.f, 1.f, 1}, Row{30.f, 0.f, 1.f, 1}, Row{30.f, 8.f, 0.f, 1}, Row{30.f, 8.f, -2.f, 1},
          Row{30.f, 8.f, 1e-6f, LOSCaster::MaxRayCount}, Row{30.f, 8.f, 4.18879f / 2.5f, 3}})
    {
        caster->cone = {r.angle, r.distance};
        caster->arcLengthPerRay = r.spacing;
        EXPECT_EQ(caster->RaySegments(), r.segments) << r.angle << " " << r.distance << " " << r.spacing;
        const LOSCastData data = CastForward();
        // Segments are what the cap limits, so there is one more line than that.
        ASSERT_EQ(data.lines->size(), static_cast<size_t>(r.segments) + 1);
        // Both edges are cast whatever the spacing. For an angle of 0 the two rays coincide.
        EXPECT_FLOAT_EQ(data.lines->front().angle, -r.angle / 2.f);
        EXPECT_FLOAT_EQ(data.lines->back().angle, r.angle / 2.f);
    }
    caster->cone = {30.f, 0.f};
    caster->arcLengthPerRay = 1.f;
    Mesh* m = caster->BuildMesh(CastForward());
    std::vector<Vector2> uv1;
    m->GetUVs(1, uv1);
    // The distance ratio would be 0 / 0 here, and a NaN in a texture coordinate would spread
    // through shading, hence the check for finite values.
    for (const Vector2& uv : uv1)
        EXPECT_TRUE(std::isfinite(uv.y) && uv.y == 0.f) << "a distance of 0: ratios of 0";
}

TEST_F(LineOfSightTest, CastAndBakeKeepsOneMeshAndTheCameraDrawsItForTheFrame)
{
    caster->CastAndBake({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 1.f, 0.f});
    // The Ref follows the mesh's lifetime, so it can show after the second bake that the first
    // mesh is gone.
    const Ref<Mesh> first(caster->mesh.Get());
    ASSERT_TRUE(first);
    ASSERT_TRUE(caster->lastCastData.has_value());
    caster->CastAndBake({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f});
    EXPECT_FALSE(first) << "the previous mesh is destroyed";
    EXPECT_TRUE(caster->mesh);
    ExpectNear(caster->lastCastData->direction, {1.f, 0.f, 0.f});

    // Drawn by a camera looking down at the cone, only in frames that render it.
    caster->cone = {70.f, 6.f};
    caster->arcLengthPerRay = 0.25f;
    caster->CastAndBake({0.f, 0.f, -3.f}, {0.f, 0.f, 1.f}, {0.f, 1.f, 0.f});
    Material* yellow = Material::Create("Unlit/Color");
    yellow->SetColor(Color(1.f, 0.85f, 0.2f, 1.f));
    caster->material = yellow;
    caster->GetSceneObject()->SetLayer(5);
    RenderTexture* target = RenderTexture::Create(128, 128, 24);
    SceneObject* cam = SceneObject::Create("Camera");
    cam->GetTransform()->SetPosition({0.f, 10.f, 0.f});
    // The camera looks straight down, so an up vector along y would be parallel to the view. Using
    // z instead also makes the cone open towards the top of the image.
    cam->GetTransform()->LookAt(Vector3(0.f, 0.f, 0.f), Vector3(0.f, 0.f, 1.f));
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.f);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.15f, 1.f));
    camera->SetTargetTexture(target);
    const Color32 background = Color32(Color(0.1f, 0.1f, 0.15f, 1.f));
    // Render only queues the mesh; the camera draws it afterwards, so the order of these two calls
    // matters.
    caster->Render();
    Graphics::RenderCamera(*camera);
    EXPECT_TRUE(testsupport::WriteScreenshot(*target, "line-of-sight-cone"));
    const Color32 inside = target->GetTexel(64, 72); // a little ahead of the eye, on the axis
    EXPECT_NE(inside, background) << "the cone is drawn";
    EXPECT_EQ(target->GetTexel(4, 4), background) << "behind the eye stays clear";

    // No step has run since Render, so the culling mask is the only thing that differs from the
    // draw above.
    camera->SetCullingMask(~(1u << 5));
    Graphics::RenderCamera(*camera);
    EXPECT_EQ(target->GetTexel(64, 72), background) << "a camera without the caster's layer";
    // The full mask comes back before the step, so that an empty image is down to the new frame
    // and not to culling.
    camera->SetCullingMask(~0u);
    world.Step(); // autoRender is off: the next frame draws nothing
    Graphics::RenderCamera(*camera);
    EXPECT_EQ(target->GetTexel(64, 72), background);
    caster->autoRender = true;
    world.Step();
    EXPECT_EQ(Graphics::QueuedMeshCount(), 0) << "drawn for its frame only";
    // Called outside a step, Render leaves its mesh in the queue, where it can be counted.
    caster->Render();
    EXPECT_EQ(Graphics::QueuedMeshCount(), 1);
}

TEST_F(LineOfSightTest, TheEditorPreviewCastsFromItsObjectsPose)
{
    SceneObject* go = caster->GetSceneObject();
    go->GetTransform()->SetPosition({1.f, 0.f, 2.f});
    go->GetTransform()->SetRotation(Quaternion::Euler(0.f, 90.f, 0.f));
    auto* preview = go->AddComponent<LOSEditorDebug>();
    world.Step();
    EXPECT_FALSE(caster->lastCastData.has_value()) << "off by default";
    preview->isOn = true;
    world.Step();
    // Comparing with IsPlaying lets the check hold in both modes: outside play the preview casts
    // already, and in play it still waits for inGame.
    EXPECT_EQ(caster->lastCastData.has_value(), !Application::IsPlaying()) << "in play only with inGame";
    preview->inGame = true;
    world.Step();
    ASSERT_TRUE(caster->lastCastData.has_value());
    EXPECT_EQ(preview->caster(), caster);
    // The preview casts from 1.35 above the object's position, not from the position itself.
    ExpectNear(caster->lastCastData->position, {1.f, 1.35f, 2.f});
    // A yaw of 90 degrees turns the forward axis from +z to +x.
    ExpectNear(caster->lastCastData->direction, {1.f, 0.f, 0.f});
    EXPECT_TRUE(caster->mesh);
}
