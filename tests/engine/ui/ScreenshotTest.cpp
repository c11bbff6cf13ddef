/*
 * Draws one canvas holding a title, buttons, a slider and filled images without a window, then
 * reads back single pixels and saves the picture. Panel and Label build the elements, with labels
 * stretched over their parent. A tap on one button runs first, and its two world steps are the
 * only ones before the frame is rendered. The sampled points lie away from text and edges, so they
 * depend on layout and colour and not on glyph shapes.
 */
#include "UiFixture.h"

#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/Screenshots.h"

#include <cstring>
#include <filesystem>

using namespace engine;
using uitest::UiFixture;

namespace
{

using ScreenshotTest = UiFixture;

// Fills the parent through its anchors, so the alignment places the text within the parent's box.
// It takes no pointer hits, which matters for the label laid over the whole root: it would
// otherwise cover the buttons.
Text* Label(RectTransform* parent, const std::string& s, int size, TextAnchor anchor, Color color)
{
    RectTransform* rt = UiFixture::MakeRect(parent, "Label", {}, {});
    rt->SetAnchorMin({0.f, 0.f});
    rt->SetAnchorMax({1.f, 1.f});
    auto* t = rt->GetSceneObject()->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetAlignment(anchor);
    t->SetColor(color);
    t->SetRaycastTarget(false);
    return t;
}

UiImage* Panel(RectTransform* parent, const char* name, Vector2 center, Vector2 size, Color color)
{
    RectTransform* rt = UiFixture::MakeRect(parent, name, center, size);
    auto* image = rt->GetSceneObject()->AddComponent<UiImage>();
    image->SetColor(color);
    return image;
}

// A test canvas written as a PNG under the build folder, for a person to look at; the test itself
// checks a few pixels that any correct drawing has.
TEST_F(ScreenshotTest, TestCanvasRendersHeadless)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* root = canvas->GetRectTransform();
    // Created first so that it is drawn behind the other elements; the last pixel check expects to
    // see it beside the progress bar.
    Panel(root, "Background", {}, {540.f, 960.f}, Color(0.16f, 0.2f, 0.3f));
    UiImage* title = Panel(root, "Title", {0.f, 380.f}, {500.f, 110.f}, Color(0.1f, 0.12f, 0.18f));
    Label(title->GetRectTransform(), "Craft the <color=#FFC83D>ball</color>!\n<b>Bold</b> and plain", 34,
          TextAnchor::MiddleCenter, Color::White());

    int clicks = 0;
    const char* names[] = {"Play", "Shop"};
    for (int i = 0; i < 2; ++i)
    {
        // Offsets are from the canvas centre (270, 480), which puts Shop at (400, 680), the point
        // tapped below. Both buttons raise the same counter, so a count of 1 means a single click
        // in total.
        UiImage* b = Panel(root, names[i], {i == 0 ? -130.f : 130.f, 200.f}, {220.f, 90.f},
                           i == 0 ? Color(0.2f, 0.7f, 0.3f) : Color(0.9f, 0.5f, 0.15f));
        b->GetSceneObject()->AddComponent<Button>()->OnClick().AddListener([&clicks] { ++clicks; });
        Label(b->GetRectTransform(), names[i], 36, TextAnchor::MiddleCenter, Color::White());
    }

    UiImage* track = Panel(root, "Slider", {0.f, 40.f}, {420.f, 24.f}, Color(0.35f, 0.38f, 0.45f));
    RectTransform* fillArea = MakeRect(track->GetRectTransform(), "Fill Area", {}, {});
    fillArea->SetAnchorMin({0.f, 0.f});
    fillArea->SetAnchorMax({1.f, 1.f});
    UiImage* fill = Panel(fillArea, "Fill", {}, {}, Color(0.3f, 0.75f, 1.f));
    fill->GetRectTransform()->SetAnchorMin({0.f, 0.f});
    fill->GetRectTransform()->SetAnchorMax({0.f, 1.f});
    UiImage* handle = Panel(fillArea, "Handle", {}, {36.f, 44.f}, Color::White());
    auto* slider = track->GetSceneObject()->AddComponent<Slider>();
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetHandleRect(handle->GetRectTransform());
    // The track spans x 60..480, so the fill ends at 60 + 0.65 * 420 = 333 and the 36 wide handle
    // covers about 315..351.
    slider->SetValue(0.65f);

    UiImage* dial = Panel(root, "Timer", {0.f, -160.f}, {220.f, 220.f}, Color(1.f, 0.35f, 0.4f));
    dial->SetType(UiImage::Type::Filled);
    dial->SetFillMethod(UiImage::FillMethod::Radial360);
    dial->SetFillOrigin(2);
    dial->SetFillAmount(0.7f);
    UiImage* bar = Panel(root, "Progress", {0.f, -340.f}, {420.f, 30.f}, Color(1.f, 0.85f, 0.2f));
    bar->SetType(UiImage::Type::Filled);
    bar->SetFillMethod(UiImage::FillMethod::Horizontal);
    bar->SetFillAmount(0.4f);
    Label(root, "Level 3  -  <link=\"info\">more</link>", 28, TextAnchor::LowerCenter,
          Color(0.9f, 0.9f, 0.9f));

    Tap(400.f, 680.f); // the Shop button
    EXPECT_EQ(clicks, 1);

    Graphics::RenderFrame();
    const RenderTexture* screen = Graphics::Screen();
    // Stops the test here if the target has another width, because the texel coordinates below
    // assume 540.
    ASSERT_EQ(screen->Width(), 540);
    // Slider fill left of the value, track right of it; the progress bar stops at 40 %.
    EXPECT_EQ(screen->GetTexel(100, 520), Color32(77, 191, 255, 255));
    EXPECT_EQ(screen->GetTexel(420, 520), Color32(89, 97, 115, 255));
    EXPECT_EQ(screen->GetTexel(100, 140), Color32(255, 217, 51, 255));
    // The bar's filled part ends at 60 + 0.4 * 420 = 228, so x 300 shows the background: 0.16, 0.2
    // and 0.3 of 255 round to 41, 51 and 77.
    EXPECT_EQ(screen->GetTexel(300, 140), Color32(41, 51, 77, 255));

    // The pixel checks do not end the test, so the picture is still written when one of them
    // fails.
    EXPECT_TRUE(testsupport::WriteScreenshot(*screen, "test-canvas"));
}

} // namespace
