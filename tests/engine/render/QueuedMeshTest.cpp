/*
 * Follows meshes queued with Graphics::DrawMesh, which are drawn without a scene object. A queued
 * entry lasts until the frame ends, so several camera renders can draw it, subject to their
 * culling masks.
 */
#include "RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace
{
struct QueuedMeshTest : RenderFixture
{
    Mesh* quad = nullptr;
    Material* red = nullptr;
    void SetUp() override
    {
        // The override hides the base version, so the shared setup has to be called explicitly,
        // before the test's own objects are made.
        RenderFixture::SetUp();
        quad = QuadMesh({-4.f, -4.f}, {4.f, 4.f});
        red = Colored("Unlit/Color", Color::Red());
    }
};
} // namespace

TEST_F(QueuedMeshTest, AQueuedMeshIsDrawnByCamerasOfItsLayerForOneFrame)
{
    // One unit is one pixel and the origin lies at pixel 16, so the shifted quad spans x 18 to 26:
    // pixel 22 is inside, 14 outside.
    Graphics::DrawMesh(quad, Matrix4x4::Translate({6.f, 0.f, 0.f}), red, 3);
    EXPECT_EQ(Graphics::QueuedMeshCount(), 1);
    camera->SetCullingMask(~(1u << 3));
    Render();
    EXPECT_EQ(Pixel(22, 16), Color32(0, 0, 0, 255)) << "a camera without the layer does not draw it";
    camera->SetCullingMask(1u << 3);
    Render();
    EXPECT_EQ(Pixel(22, 16), Color32(255, 0, 0, 255)) << "drawn where its matrix puts it";
    EXPECT_EQ(Pixel(14, 16), Color32(0, 0, 0, 255));
    Graphics::RenderFrame(false);
    EXPECT_EQ(Graphics::QueuedMeshCount(), 0) << "the frame's render empties the queue";
    Render();
    EXPECT_EQ(Pixel(22, 16), Color32(0, 0, 0, 255));
}

TEST_F(QueuedMeshTest, TheQueueEmptiesAtTheFrameEndAndSkipsWhatWasDestroyed)
{
    Graphics::DrawMesh(quad, Matrix4x4::Identity(), red, 0);
    world.Step();
    EXPECT_EQ(Graphics::QueuedMeshCount(), 0) << "no renderer installed: the frame end drops it";
    Graphics::DrawMesh(quad, Matrix4x4::Identity(), red, 0);
    // The entry stays queued without its material, and drawing has to pass over it.
    Object::DestroyImmediate(red);
    Render();
    EXPECT_EQ(Pixel(16, 16), Color32(0, 0, 0, 255));
    Graphics::DrawMesh(quad, Matrix4x4::Identity(), nullptr, 0);
    Graphics::DrawMesh(quad, Matrix4x4::Identity(), Colored("Unlit/Color", Color::Red()), 32);
    EXPECT_EQ(Graphics::QueuedMeshCount(), 1) << "no material and a bad layer are not queued";
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "layer 32 is outside 0..31"));
}
