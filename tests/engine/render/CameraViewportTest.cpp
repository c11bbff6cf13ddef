/*
 * Renders through a camera limited to part of the screen and records debug lines, comparing exact
 * pixels and coordinates. The viewport test sets the screen size before the camera's rectangle is
 * turned into pixels, since the rectangle is a fraction of it. The debug test checks that the
 * current matrix is applied to recorded lines and that they vanish with the next frame.
 */
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CameraViewportTest, ClearsAndMapsOnlyItsRectangle)
{
    engine::testing::World world;
    world.MakeScene();
    Graphics::SetScreenSize(40, 20);
    auto* cam = SceneObject::Create("cam")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color::Red());
    // The right half of a 40 x 20 screen starts at x = 20 and is 20 x 20 pixels, hence an aspect
    // of 1 and not 2.
    cam->SetRect(Rect(0.5f, 0.f, 0.5f, 1.f));
    EXPECT_EQ(cam->PixelRect(), Rect(20, 0, 20, 20));
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.f) << "the aspect of the rectangle, not of the screen";

    Graphics::RenderFrame();
    const RenderTexture* screen = Graphics::Screen();
    EXPECT_EQ(screen->GetTexel(5, 10), Color32(0, 0, 0, 255)) << "left of the rectangle stays black";
    // Columns 19 and 20 lie on either side of the edge, so a clear that is off by one pixel would
    // be caught.
    EXPECT_EQ(screen->GetTexel(19, 10), Color32(0, 0, 0, 255));
    EXPECT_EQ(screen->GetTexel(20, 10), Color32(255, 0, 0, 255));
    EXPECT_EQ(screen->GetTexel(39, 0), Color32(255, 0, 0, 255));

    // Viewport points span the rectangle.
    EXPECT_EQ(cam->ViewportToScreenPoint({0, 0, 1}), Vector3(20, 0, 1));
    EXPECT_EQ(cam->ViewportToScreenPoint({1, 1, 1}), Vector3(40, 20, 1));
    // (30 - 20) / 20 = 0.5 and 10 / 20 = 0.5; the depth of 2 passes through unchanged.
    EXPECT_EQ(cam->ScreenToViewportPoint({30, 10, 2}), Vector3(0.5f, 0.5f, 2));

    // The left edge moves from -1 to 0 and the right from 4 to 1. The top edge moves from 5.5 to
    // 1, which leaves a height of 0.5.
    cam->SetRect(Rect(-1.f, 0.5f, 5.f, 5.f));
    EXPECT_EQ(cam->GetRect(), Rect(0.f, 0.5f, 1.f, 0.5f)) << "clamped into the target";
}

TEST(DebugDrawTest, RecordsThroughTheMatrixForTheCurrentFrameOnly)
{
    engine::testing::World world;
    world.MakeScene();
    world.Step();
    DebugDraw::SetColor(Color::Green());
    DebugDraw::SetMatrix(Matrix4x4::Translate({1, 0, 0}));
    DebugDraw::DrawLine({0, 0, 0}, {0, 1, 0});
    DebugDraw::DrawWireCube({0, 0, 0}, {2, 2, 2});
    DebugDraw::DrawFrustum({0, 0, 0}, 90.f, 2.f, 1.f, 1.f);
    const auto lines = DebugDraw::Lines();
    // One line, then twelve edges for the cube and twelve for the frustum. The loops below depend
    // on this order.
    ASSERT_EQ(lines.size(), 1u + 12u + 12u);
    EXPECT_EQ(lines[0].from, Vector3(1, 0, 0));
    EXPECT_EQ(lines[0].to, Vector3(1, 1, 0));
    EXPECT_EQ(lines[0].color, Color::Green());
    for (size_t i = 1; i < 13; ++i)
        for (const Vector3& p : {lines[i].from, lines[i].to})
        {
            // A cube of size 2 reaches 1 from its centre, which the matrix moved to x = 1, so its
            // corners have x at 0 or 2.
            EXPECT_FLOAT_EQ(std::abs(p.x - 1.f), 1.f);
            EXPECT_FLOAT_EQ(std::abs(p.y), 1.f);
            EXPECT_FLOAT_EQ(std::abs(p.z), 1.f);
        }
    // A 90 degree frustum with aspect 1 has half-widths equal to the distance.
    for (size_t i = 13; i < lines.size(); ++i)
        for (const Vector3& p : {lines[i].from, lines[i].to})
        {
            // Subtracting 1 undoes the matrix. At distance 2 the corners have x at -1 or 3, and
            // both give 2, the same as z.
            EXPECT_NEAR(std::abs(p.x - 1.f), p.z, 1e-5f);
            EXPECT_NEAR(std::abs(p.y), p.z, 1e-5f);
        }
    world.Step();
    EXPECT_TRUE(DebugDraw::Lines().empty());
}
