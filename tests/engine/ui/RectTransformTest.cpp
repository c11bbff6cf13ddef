/*
 * Checks how anchors, pivots and offsets turn a screen size into element rectangles, and how
 * CanvasScaler turns one into a scale factor. The anchor tests set the screen size, build
 * elements, step the world and read the result back through ScreenRect. The scaler test first
 * calls the calculation directly, then repeats it through a real canvas.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasScaler.h"

using namespace engine;
using uitest::UiFixture;

namespace
{

using RectTransformTest = UiFixture;

// Takes two opposite corners, index 0 as the minimum and index 2 as the maximum. The tests compare
// the result with screen pixels directly, since the canvases they measure have no scaler.
Rect ScreenRect(const RectTransform& rt)
{
    const auto c = rt.GetWorldCorners();
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

TEST_F(RectTransformTest, AnchorsFollowTheScreenSize)
{
    struct Row
    {
        int width, height;
        Rect topBar, corner, stretched;
    };
    // A top bar stretched across (100 high), a 50x50 box 10 from the bottom-right corner, and a panel
    // inset by 20 on every side.
    const Row rows[] = {{540, 960, {0, 860, 540, 100}, {480, 10, 50, 50}, {20, 20, 500, 920}},
                        {1080, 1920, {0, 1820, 1080, 100}, {1020, 10, 50, 50}, {20, 20, 1040, 1880}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.width);
        Screen::SetSize(row.width, row.height);
        Canvas* canvas = MakeCanvas();
        RectTransform* bar = MakeRect(canvas->GetTransform(), "Bar", {}, {0.f, 100.f});
        bar->SetAnchorMin({0.f, 1.f});
        bar->SetAnchorMax({1.f, 1.f});
        bar->SetPivot({0.5f, 1.f});
        // The position is given before the anchors and pivot change and keeps its numbers, so
        // (-10, 10) ends up as the distance from the screen's bottom-right corner to the box's
        // own: 540 - 10 - 50 = 480.
        RectTransform* corner = MakeRect(canvas->GetTransform(), "Corner", {-10.f, 10.f}, {50.f, 50.f});
        corner->SetAnchorMin({1.f, 0.f});
        corner->SetAnchorMax({1.f, 0.f});
        corner->SetPivot({1.f, 0.f});
        RectTransform* panel = MakeRect(canvas->GetTransform(), "Panel", {}, {});
        panel->SetAnchorMin({0.f, 0.f});
        panel->SetAnchorMax({1.f, 1.f});
        panel->SetOffsetMin({20.f, 20.f});
        // The upper offset is measured from the upper-right anchor, so moving inwards takes
        // negative values.
        panel->SetOffsetMax({-20.f, -20.f});
        world.Step();
        EXPECT_EQ(ScreenRect(*bar), row.topBar);
        EXPECT_EQ(ScreenRect(*corner), row.corner);
        EXPECT_EQ(ScreenRect(*panel), row.stretched);
        // Each row builds its own canvas, so the old one goes before the screen size changes
        // again.
        Object::DestroyImmediate(canvas->GetSceneObject());
    }
}

TEST_F(RectTransformTest, SafeAreaAnchorsPanelInsideTheCutOut)
{
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea(Rect(0.f, 60.f, 1080.f, 2180.f));
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas->GetTransform(), "SafePanel", {}, {});
    const Rect safe = Screen::SafeArea();
    // Dividing by the screen size gives anchor fractions, and the zero size delta makes the panel
    // fill exactly the box between them. The fractions are rounded, hence the tolerances below.
    panel->SetAnchorMin({safe.x / 1080.f, safe.y / 2340.f});
    panel->SetAnchorMax({safe.XMax() / 1080.f, safe.YMax() / 2340.f});
    world.Step();
    const Rect r = ScreenRect(*panel);
    EXPECT_NEAR(r.YMin(), 60.f, 1e-3f);
    EXPECT_NEAR(r.YMax(), 2240.f, 1e-3f);
    EXPECT_NEAR(r.width, 1080.f, 1e-3f);
    // A safe area past the screen is clipped to it.
    Screen::SetSafeArea(Rect(-10.f, 0.f, 2000.f, 100.f));
    EXPECT_EQ(Screen::SafeArea(), Rect(0.f, 0.f, 1080.f, 100.f));
}

TEST_F(RectTransformTest, ScalerMatchesWidthOrHeight)
{
    struct Row
    {
        float match;
        float expected;
    };
    // Reference 1080x1920 on a 540x1440 screen: width ratio 0.5, height ratio 0.75.
    const Row rows[] = {{0.f, 0.5f}, {1.f, 0.75f}, {0.5f, 0.6123724f}};
    CanvasScaler scaler;
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080.f, 1920.f});
    for (const Row& row : rows)
    {
        scaler.SetMatchWidthOrHeight(row.match);
        EXPECT_NEAR(scaler.ComputeScaleFactor({540.f, 1440.f}), row.expected, 1e-5f) << row.match;
    }
    // On a canvas the root rectangle is the screen in canvas units.
    Screen::SetSize(540, 1440);
    Canvas* canvas = MakeCanvas();
    auto* s = canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    s->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    s->SetReferenceResolution({1080.f, 1920.f});
    world.Step();
    // The match is left at its default, which follows the width: 540 / 1080 = 0.5, so the root is
    // 540 / 0.5 by 1440 / 0.5.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas->GetRectTransform()->GetRect().Size(), Vector2(1080.f, 2880.f));
}

} // namespace
