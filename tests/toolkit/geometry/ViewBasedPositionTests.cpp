/*
 * Checks a position given as a viewport anchor plus an offset, where the type says in which units
 * the offset is measured. TransformPosition places the anchor at a distance from the camera and
 * adds the offset, and InverseTransformPosition finds the offset again from a world point, given
 * the same camera and distance. The fixture supplies an orthographic and a turned perspective
 * camera. Further tests cover anchors alone, lost cameras, unknown types and a view without
 * height.
 */
#include "toolkit/geometry/ViewBasedPosition.h"

#include "GeometryTestText.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Object.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace TamselExtra;
using engine::Camera;
using engine::Vector3;
using geometry_test::Show;
using Type = ViewBasedPosition::Type;

namespace
{

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f)
{
    return (a - b).Magnitude() < tolerance;
}

class ViewBasedPositionTest : public ::testing::Test
{
  protected:
    // Orthographic, half-height 5, aspect 2 (a 20 x 10 view), at (0, 0, -10) looking along +z.
    Camera* Ortho()
    {
        Camera* cam = MakeCamera("Ortho", {0, 0, -10}, {0, 0, 0});
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(5.0f);
        return cam;
    }
    // Perspective, turned to look along +x from (1, 2, 3).
    Camera* Turned() { return MakeCamera("Turned", {1, 2, 3}, {0, 90, 0}); }

    Camera* MakeCamera(const char* name, Vector3 position, Vector3 euler)
    {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->GetTransform()->SetRotation(engine::Quaternion::Euler(euler));
        Camera* cam = o->AddComponent<Camera>();
        // A fixed aspect keeps the view's width, and so the expected numbers, independent of any
        // window size.
        cam->SetAspect(2.0f);
        return cam;
    }

    // Declared before scene, whose initialiser uses it.
    engine::testing::World world;
    engine::Scene* scene = world.MakeScene();
};

} // namespace

TEST_F(ViewBasedPositionTest, WorldSpaceOffsetInFrontOfTheCentreOfView)
{
    for (Camera* cam : {Ortho(), Turned()})
    {
        const ViewBasedPosition p{{0.5f, 0.5f, 0}, {0, 1, 0}, Type::WorldSpace};
        const engine::Transform* t = cam->GetSceneObject()->GetTransform();
        // The anchor is the middle of the view, so it lies straight ahead, and the offset is added
        // along the world axes. The turned camera at (1, 2, 3) gives (11, 3, 3).
        const Vector3 expected = t->Position() + t->Forward() * 10.0f + Vector3(0, 1, 0);
        const Vector3 got = p.TransformPosition(cam, 10.0f);
        EXPECT_TRUE(Near(got, expected)) << cam->GetSceneObject()->Name() << ": " << Show(got);
    }
}

TEST_F(ViewBasedPositionTest, OffsetUnitsOnAnOrthographicView)
{
    Camera* cam = Ortho();
    // At distance 10 the anchor falls on the world origin, so the result is the offset alone.
    // OrthoSized divides by the height of 10, making one unit 0.1 of the view: 1 up, but 2
    // sideways because the view is 20 wide. OrthoWidthSized divides by 20, making one unit 0.05 of
    // the view: 1 sideways and 0.5 up.
    struct Row
    {
        Type type;
        Vector3 position, expected;
    } rows[] = {
        // Viewport units: a tenth of the 20-wide view.
        {Type::Normalized, {0.1f, 0, 0}, {2, 0, 0}},
        // Offsets measured against the height: one unit up is one world unit, sideways two.
        {Type::OrthoSized, {0, 1, 0}, {0, 1, 0}},
        {Type::OrthoSized, {1, 0, 0}, {2, 0, 0}},
        // Measured against the width: one unit sideways is one world unit.
        {Type::OrthoWidthSized, {1, 0, 0}, {1, 0, 0}},
        {Type::OrthoWidthSized, {0, 1, 0}, {0, 0.5f, 0}},
        {Type::WorldSpace, {1, 1, 0}, {1, 1, 0}},
        // z is scaled like x and y before it is added to the distance.
        {Type::OrthoSized, {0, 0, 10}, {0, 0, 1}},
    };
    for (const Row& r : rows)
    {
        const ViewBasedPosition p{{0.5f, 0.5f, 0}, r.position, r.type};
        const Vector3 got = p.TransformPosition(cam, 10.0f);
        EXPECT_TRUE(Near(got, r.expected)) << int(r.type) << " " << Show(r.position) << " -> " << Show(got);
    }
}

TEST_F(ViewBasedPositionTest, PositionRoundTrips)
{
    Camera* cameras[] = {Ortho(), Turned()};
    // Anchors and offsets have depth in most rows, so z has to survive the trip along with x and
    // y.
    struct Row
    {
        Type type;
        Vector3 anchor, position;
        float distance;
    } rows[] = {
        {Type::Normalized, {0.25f, 0.75f, 0}, {0.1f, -0.2f, 1}, 10},
        {Type::OrthoSized, {0, 1, 2}, {1.5f, -0.5f, 0.3f}, 5},
        {Type::OrthoWidthSized, {1, 0, -1}, {-2, 3, 0.5f}, 8},
        {Type::WorldSpace, {0.5f, 0.5f, 0}, {4, -1, 2}, 12},
    };
    for (Camera* cam : cameras)
    {
        for (const Row& r : rows)
        {
            const ViewBasedPosition p{r.anchor, r.position, r.type};
            const Vector3 world = p.TransformPosition(cam, r.distance);
            // The distance must match the one used on the way out, or the depth would not cancel.
            const Vector3 back = p.InverseTransformPosition(cam, r.distance, world);
            EXPECT_TRUE(Near(back, r.position))
                << cam->GetSceneObject()->Name() << " " << int(r.type) << ": " << Show(back);
        }
    }
}

TEST_F(ViewBasedPositionTest, AnchorRoundTrips)
{
    for (Camera* cam : {Ortho(), Turned()})
    {
        ViewBasedPosition p;
        p.SetViewportAnchor({0.2f, 0.9f, 7}, 4);
        // The anchor stores depth relative to the distance, so 7 at distance 4 is kept as 3, and
        // ViewportAnchor(4) adds the 4 back.
        EXPECT_TRUE(p.anchor == Vector3(0.2f, 0.9f, 3)) << Show(p.anchor);
        EXPECT_TRUE(p.ViewportAnchor(4) == Vector3(0.2f, 0.9f, 7));

        const Vector3 world = p.TransformAnchor(cam, 4);
        EXPECT_TRUE(Near(world, cam->ViewportToWorldPoint({0.2f, 0.9f, 7}))) << Show(world);
        // The inverse gives the viewport point, distance included in z; its distance is unused.
        EXPECT_TRUE(Near(p.InverseTransformAnchor(cam, 123, world), {0.2f, 0.9f, 7}));
    }
}

TEST_F(ViewBasedPositionTest, WithoutALiveCameraOrWithAnUnknownTypeValuesPassThrough)
{
    Camera* doomed = Ortho();
    // Taken while the camera still exists, so that it refers to a destroyed one after the next
    // line. From then on doomed must not be used.
    const engine::Ref<const Camera> gone = doomed;
    engine::Object::DestroyImmediate(doomed->GetSceneObject());
    Camera* live = Turned();
    const Vector3 anchor(0.3f, 0.4f, 1), position(5, 6, 7), worldPoint(-1, -2, -3);
    struct Row
    {
        const char* name;
        engine::Ref<const Camera> cam;
        Type type;
        // False skips the anchor checks and does not expect them to differ. Anchors don't depend
        // on the type, so with a live camera they are converted as usual.
        bool anchorsPass;
    } rows[] = {
        {"no camera", nullptr, Type::OrthoSized, true},
        {"destroyed camera", gone, Type::WorldSpace, true},
        {"unknown type", live, static_cast<Type>(7), false},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        const ViewBasedPosition p{anchor, position, r.type};
        // Compared exactly, since values that pass through undergo no arithmetic.
        EXPECT_TRUE(p.TransformPosition(r.cam, 10) == position);
        EXPECT_TRUE(p.InverseTransformPosition(r.cam, 10, worldPoint) == worldPoint);
        if (r.anchorsPass)
        {
            EXPECT_TRUE(p.TransformAnchor(r.cam, 10) == anchor);
            EXPECT_TRUE(p.InverseTransformAnchor(r.cam, 10, worldPoint) == worldPoint);
        }
    }
}

TEST_F(ViewBasedPositionTest, ViewOfNoHeightDropsTheScaledOffset)
{
    Camera* cam = Turned();
    // The sized types read the orthographic size even on a perspective camera. At 0 the view has
    // no height to measure against, so the offset is dropped and the anchor's point remains.
    cam->SetOrthographicSize(0.0f);
    const Vector3 anchorWorld = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
    for (Type type : {Type::OrthoSized, Type::OrthoWidthSized})
    {
        const ViewBasedPosition p{{0.5f, 0.5f, 0}, {1, 2, 3}, type};
        const Vector3 got = p.TransformPosition(cam, 10);
        EXPECT_TRUE(Near(got, anchorWorld)) << int(type) << ": " << Show(got);
        // With no scale to undo, the inverse gives exactly zero whatever the world point.
        EXPECT_TRUE(p.InverseTransformPosition(cam, 10, {4, 5, 6}) == Vector3::Zero()) << int(type);
    }
}
