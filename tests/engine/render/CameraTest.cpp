/*
 * Checks how a camera converts between world, viewport and screen points, builds rays, chooses its
 * aspect ratio and takes its place among other cameras. The fixture supplies the camera under
 * test, and tests change its projection, rotation or target as needed. Conversions are mostly
 * tested by going there and back, so the first test pins absolute pixel values that a matching
 * pair of errors could not hide.
 */
#include "RenderFixture.h"

#include "engine/math/Quaternion.h"

using namespace engine;
using CameraTest = rendertest::RenderFixture;

namespace
{
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}
} // namespace

TEST_F(CameraTest, WorldToScreenMapsToPixelsFromTheBottomLeft)
{
    // The rows describe one pixel per world unit with the origin at pixel (16, 16). Screen z is
    // the depth from the camera: world z 0 gives 10 and world z 5 gives 15.
    const struct
    {
        Vector3 world;
        Vector3 screen;
    } rows[] = {{{0, 0, 0}, {16, 16, 10}}, {{-16, -16, 5}, {0, 0, 15}}, {{8, 12, 0}, {24, 28, 10}}};
    for (const auto& r : rows)
        ExpectNear(camera->WorldToScreenPoint(r.world), r.screen, 1e-3f, "orthographic");
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip)
{
    // Turning about three axes at once makes a swapped axis or wrong sign visible.
    camera->GetTransform()->SetRotation(Quaternion::Euler(10.f, -20.f, 5.f));
    for (bool ortho : {true, false})
    {
        camera->SetOrthographic(ortho);
        for (Vector3 world : {Vector3{1, 2, 3}, Vector3{-4, 0.5f, 8}, Vector3{0, 0, 20}})
        {
            const Vector3 screen = camera->WorldToScreenPoint(world);
            // The z of the screen point must be passed back, because in perspective a pixel alone
            // stands for a whole line of points.
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f, ortho ? "ortho" : "perspective");
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, 2e-3f,
                       "viewport");
        }
    }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheWorldPoint)
{
    camera->SetOrthographic(false);
    camera->GetTransform()->SetRotation(Quaternion::Euler(0.f, 15.f, 0.f));
    const Vector3 world{2, -3, 6};
    const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
    const Vector3 toPoint = world - ray.origin;
    // Projects the point onto the ray. The result equals the point only if the ray passes through
    // it, and the formula relies on a direction of length 1, which is checked below.
    const Vector3 closest = ray.origin + ray.direction * Vector3::Dot(toPoint, ray.direction);
    ExpectNear(closest, world, 1e-3f, "closest point");
    EXPECT_NEAR(ray.direction.Magnitude(), 1.f, 1e-5f);
    const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0.f});
    ExpectNear(centre.direction, camera->GetTransform()->Forward(), 1e-4f, "centre ray");
    // Rays start on the near plane, not at the camera itself; along the centre ray that distance
    // is exactly the near clip distance.
    EXPECT_NEAR(Vector3::Distance(centre.origin, camera->GetTransform()->Position()), camera->NearClipPlane(),
                1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheTargetUnlessSet)
{
    RenderTexture* wide = RenderTexture::Create(1920, 1080, 0);
    camera->SetTargetTexture(wide);
    EXPECT_NEAR(camera->Aspect(), 1920.f / 1080.f, 1e-5f);
    // Without a target the screen decides: 1080 / 1920 = 0.5625. A value set by hand then
    // overrides it.
    camera->SetTargetTexture(nullptr);
    Graphics::SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);
    camera->SetAspect(2.f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.f);
}

TEST_F(CameraTest, MainCameraAndDepthOrder)
{
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* second = SceneObject::Create("Second")->AddComponent<Camera>();
    second->SetDepth(-1.f);
    second->SetIsMain(true);
    EXPECT_EQ(Camera::Main(), second);
    // The list is sorted by rising depth, so the camera with -1 comes first although it was
    // created later. Disabling it takes it out of both the list and Main.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{second, camera}));
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{camera}));
}
