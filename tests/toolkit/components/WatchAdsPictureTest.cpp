/*
 * Builds a watch-ads widget from plain rectangles, advances the world through part of its
 * countdown and checks the state it reaches. The component values are checked first, then a frame
 * is rendered and two texels of the bar are compared with the panel colours. The finished frame is
 * saved as a picture. The fixture supplies the world, the canvas and the rectangle helper.
 */
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "support/Screenshots.h"
#include "toolkit/components/Pulser.h"
#include "toolkit/components/TextSetter.h"
#include "toolkit/components/WatchAdsGroup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using namespace engine;
using TamselExtra::Pulser;
using TamselExtra::TextSetter;
using TamselExtra::WatchAdsGroup;

namespace
{
UiImage* Panel(RectTransform* parent, const char* name, Vector2 center, Vector2 size, Color color)
{
    RectTransform* rt = uitest::UiFixture::MakeRect(parent, name, center, size);
    auto* image = rt->GetSceneObject()->AddComponent<UiImage>();
    image->SetColor(color);
    return image;
}

struct WatchAdsPictureTest : uitest::UiFixture
{
};
} // namespace

// The widget on a canvas mid-countdown: the watch button pulsing, the fill part-way. The picture goes
// to ui-screenshots/ for a person to look at; the pixels checked here are the ones the countdown sets.
TEST_F(WatchAdsPictureTest, CanvasMidCountdown)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* groupRect = MakeRect(canvas->GetTransform(), "WatchAdsGroup", {0, 0}, {540, 960});
    SceneObject* group = groupRect->GetSceneObject();
    // The group stays inactive until its fields are assigned, so activation further down finds the
    // buttons, timer and fill already wired.
    group->SetActive(false);
    UiImage* watch = Panel(groupRect, "Watch", {0, 100}, {300, 120}, Color(0.2f, 0.75f, 0.3f));
    auto* pulser = watch->GetSceneObject()->AddComponent<Pulser>();
    pulser->scale = {0.2f, 0.2f, 0.2f};
    UiImage* decline = Panel(groupRect, "NoThanks", {0, -100}, {200, 60}, Color(0.5f, 0.5f, 0.5f));
    RectTransform* timerRect = MakeRect(groupRect, "Timer", {0, -300}, {400, 40});
    // Created before the fill of the same size, so the fill covers it and it shows only where the
    // fill has been cut away.
    UiImage* back = Panel(timerRect, "Back", {0, 0}, {400, 40}, Color(0.15f, 0.15f, 0.2f));
    (void)back;
    UiImage* fill = Panel(timerRect, "Fill", {0, 0}, {400, 40}, Color(1.f, 0.8f, 0.2f));
    fill->SetType(UiImage::Type::Filled);
    fill->SetFillMethod(UiImage::FillMethod::Horizontal);
    RectTransform* counterRect = MakeRect(timerRect, "Counter", {0, 60}, {200, 50});
    auto* counter = counterRect->GetSceneObject()->AddComponent<Text>();
    counter->SetFontSize(36);
    auto* counterSetter = counterRect->GetSceneObject()->AddComponent<TextSetter>();
    counterSetter->replaceTemplate = "{0:N0}";

    auto* widget = group->AddComponent<WatchAdsGroup>();
    widget->hasWatchTimer = true;
    widget->watchTimer = 2.f;
    widget->watchAdsBtn = watch->GetSceneObject();
    widget->noThanksBtn = decline->GetSceneObject();
    widget->watchTimerGroup = timerRect->GetSceneObject();
    widget->watchTimerProgressImg = fill;
    widget->watchTimerProgressCounter = counterSetter;
    widget->noThanksDelay = 0.5f;
    group->SetActive(true);

    world.StepSeconds(0.7f);
    // After 0.7 of 2 seconds, 1.3 seconds remain, and 1.3 / 2 = 0.65. The tolerance of 0.02 allows
    // 0.04 seconds of countdown.
    EXPECT_NEAR(fill->FillAmount(), 0.65f, 0.02f);
    EXPECT_GT(watch->GetTransform()->LocalScale().x, 1.f) << "the watch button is mid-pulse";
    EXPECT_TRUE(decline->GetSceneObject()->ActiveSelf());

    Graphics::RenderFrame();
    const RenderTexture* screen = Graphics::Screen();
    // The bar runs from x 70 to 470 at y 180: filled on the left, the dark back on the right.
    EXPECT_EQ(screen->GetTexel(100, 180), Color32(255, 204, 51, 255));
    // A 0.65 fill of the 400 wide bar ends at 70 + 260 = 330, so x 100 is filled and x 440 is not.
    EXPECT_EQ(screen->GetTexel(440, 180), Color32(38, 38, 51, 255));

    // The checks above do not stop the test when they fail, so the picture is written for a
    // failing countdown too.
    EXPECT_TRUE(testsupport::WriteScreenshot(*screen, "watch-ads-countdown"));
}
