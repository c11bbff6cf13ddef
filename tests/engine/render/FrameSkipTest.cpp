/*
 * Covers frames whose picture may not be needed. A headless display tells through UsesNextFrame
 * whether the coming frame will be written, and Graphics::RenderFrame(false) leaves the screen
 * undrawn and marked stale until a read forces the drawing. Targets and overlay callbacks are
 * still served in such a frame. A last test checks that the quicker PNG compression loses nothing.
 */
#include "RenderFixture.h"

#include "engine/platform/Display.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <vector>

using namespace engine;
using rendertest::QuadMesh;
using FrameSkipTest = rendertest::RenderFixture;

TEST_F(FrameSkipTest, HeadlessDisplayUsesOnlyTheFramesItWrites)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "render-frame-skip-test";
    // A frame is used only when both a folder and a non-zero interval are given. With an interval
    // of 3, six frames give use at 3 and 6.
    const struct
    {
        bool folder;
        int every;
        std::vector<bool> used; // frames 1..n
    } rows[] = {
        {false, 0, {false, false, false}},
        {true, 0, {false, false, false}},
        {false, 2, {false, false, false}},
        {true, 1, {true, true, true}},
        {true, 3, {false, false, true, false, false, true}},
    };
    for (const auto& r : rows)
    {
        DisplayOptions o;
        o.headless = true;
        o.width = 4;
        o.height = 4;
        o.screenshotDir = r.folder ? dir.string() : "";
        o.screenshotEvery = r.every;
        std::unique_ptr<Display> display = Display::Create(o);
        std::vector<bool> used;
        for (size_t i = 0; i < r.used.size(); ++i)
        {
            // The question concerns the frame about to be presented, so it has to come before
            // Present; asked afterwards, each answer would belong to the following frame.
            used.push_back(display->UsesNextFrame());
            display->Present(*Graphics::Screen());
        }
        EXPECT_EQ(used, r.used) << "folder " << r.folder << " every " << r.every;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(FrameSkipTest, UndrawnFrameStillDrawsTargetsAndRunsOverlayCallbacksAndIsDrawnWhenRead)
{
    Add(QuadMesh({-16, -16}, {16, 16}), Colored("Unlit/Color", Color::Green()));
    // A second camera on the screen sees the same quad.
    auto* screenCam = SceneObject::Create("ScreenCamera");
    screenCam->GetTransform()->SetPosition({0.f, 0.f, -10.f});
    auto* onScreen = screenCam->AddComponent<Camera>();
    onScreen->SetOrthographic(true);
    onScreen->SetOrthographicSize(16.f);
    onScreen->SetClearFlags(CameraClearFlags::SolidColor);
    // Three colours tell the stages apart: red means the screen was not touched, blue that the
    // camera cleared it without the quad, green that the quad was drawn.
    onScreen->SetBackgroundColor(Color::Blue());
    Graphics::SetScreenSize(32, 32);
    int overlayRuns = 0;
    Graphics::AddOverlayCallback([&](OverlayDrawList&) { ++overlayRuns; });
    Graphics::Screen()->Clear(true, true, Color::Red());

    Graphics::RenderFrame(false);
    EXPECT_TRUE(Graphics::IsScreenStale());
    EXPECT_EQ(overlayRuns, 1);
    EXPECT_EQ(Pixel(16, 16), Color32(0, 255, 0, 255)) << "a camera with a target texture is still drawn";
    // GetTexel looks at the stored pixels without triggering the postponed drawing, so the red
    // clear still shows.
    EXPECT_EQ(Graphics::Screen()->GetTexel(16, 16), Color32(255, 0, 0, 255))
        << "the screen is left as it was";

    // Reading the screen back draws it first.
    Texture2D* read = Texture2D::Create(32, 32);
    // ReadPixels does trigger it: the screen is rendered first, then copied, and is no longer
    // stale.
    read->ReadPixels(Rect(0, 0, 32, 32), 0, 0);
    EXPECT_FALSE(Graphics::IsScreenStale());
    EXPECT_EQ(read->GetPixel(16, 16), Color::Green());
    EXPECT_EQ(Graphics::Screen()->GetTexel(16, 16), Color32(0, 255, 0, 255));

    // Without an argument the screen is drawn at once, so nothing is left pending.
    Graphics::RenderFrame();
    EXPECT_FALSE(Graphics::IsScreenStale());
}

TEST_F(FrameSkipTest, FastPngEncodingKeepsEveryPixel)
{
    PngImage image;
    image.width = 37;
    image.height = 11;
    image.channels = 4;
    // The bytes differ between neighbouring pixels and channels and wrap at 256: pixel 36 starts
    // with 252, then 313 - 256 = 57. A swapped channel or shifted row would show.
    for (int i = 0; i < image.width * image.height; ++i)
        for (int c = 0; c < 4; ++c)
            image.pixels.push_back(static_cast<uint8_t>((i * 7 + c * 61) & 0xFF));
    for (PngCompression compression : {PngCompression::Default, PngCompression::Fast})
    {
        const std::vector<uint8_t> bytes = PngCodec::Encode(image, compression);
        PngImage back;
        ASSERT_TRUE(PngCodec::Decode(bytes, back));
        EXPECT_EQ(back.width, image.width);
        EXPECT_EQ(back.height, image.height);
        EXPECT_EQ(back.pixels, image.pixels) << "compression " << static_cast<int>(compression);
    }
}
