/*
 * Plays simulated ads inside the scene. Show stores the callbacks, activates the window, puts up
 * the current picture and starts IEShow, which fades the window in and runs the indicator down.
 * The interstitial then ends itself, while the rewarded ad waits for finish or interrupt. Ending
 * moves the callback out, hides the window and only then answers, so the callback can start
 * another showing without having it hidden. The banner part works out sizes in canvas units.
 */
#include "services/ads/editor/EditorInterstitialAd.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "services/ads/editor/Flickr.h"

#include <algorithm>
#include <cmath>

namespace
{

/// Shows the picture of the service, when one is there, over the whole background.
void ShowPicture(engine::UiImage* background, engine::Ref<engine::Sprite>& shown)
{
    // Without a picture the background keeps the sprite it had.
    engine::Texture2D* picture = Flickr::Current();
    if (!picture || !background)
        return;
    engine::Console::Log(engine::Format("Flickr Texture {0}, {1}", picture->Width(), picture->Height()));
    // The sprite made for the previous showing goes with it.
    if (engine::Sprite* old = shown.Get())
        engine::Object::Destroy(old);
    engine::Sprite* sprite = engine::Sprite::Create(
        picture,
        engine::Rect(0.f, 0.f, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())),
        engine::Vector2(0.5f, 0.5f), 100.f);
    shown = engine::Ref<engine::Sprite>(sprite);
    background->SetSprite(sprite);
}

/// Alpha from 1 - target to target over duration of unscaled time.
engine::Routine Fade(engine::Ref<engine::CanvasGroup> group, float target, float duration)
{
    // For target 1 and duration 0.2, the alpha at 0.05 s is lerp(0, 1, 0.25) = 0.25. A duration of
    // 0 skips the loop, and with it the division, and goes straight to target.
    float elapsed = 0.f;
    while (elapsed < duration)
    {
        // Looked up again each frame, as the group can be destroyed while the routine waits.
        if (engine::CanvasGroup* g = group.Get())
            g->SetAlpha(std::lerp(1.f - target, target, elapsed / duration));
        co_await engine::WaitForNextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    // The loop's last step falls short of target, so the exact value is set here.
    if (engine::CanvasGroup* g = group.Get())
        g->SetAlpha(target);
}

} // namespace

void EditorInterstitialAd::Show(std::function<void()> callback)
{
    // Replaces the callback of a showing that has not ended; that one is then not called.
    onComplete = std::move(callback);
    GetSceneObject()->SetActive(true);
    StopAllRoutines();
    if (engine::UiImage* i = indicator.Get())
        i->SetFillAmount(1.f);
    // Taken before the download is requested, so a new image serves a later showing.
    ShowPicture(background.Get(), m_picture);
    StartRoutine(IEShow());
    DownloadNewImage();
}

// The indicator stays full during the fade, because elapsed starts counting after it. With
// adDuration 5, 1.25 s of countdown gives 1 - 0.25 = 0.75. With the default durations the ad
// closes itself after about 5.2 s.
engine::Routine EditorInterstitialAd::IEShow()
{
    co_await Fade(canvasGroup, 1.f, fadeDuration);
    float elapsed = 0.f;
    while (elapsed < adDuration)
    {
        if (engine::UiImage* i = indicator.Get())
            i->SetFillAmount(1.f - elapsed / adDuration);
        co_await engine::WaitForNextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    OnClickFinish();
}

void EditorInterstitialAd::OnClickFinish()
{
    StopAllRoutines();
    // Held in a local so that the callback may call Show and set a new onComplete. A moved-from
    // std::function has no guaranteed content, hence the explicit null, which also makes a second
    // call answer nothing.
    std::function<void()> callback = std::move(onComplete);
    onComplete = nullptr;
    // The ad is over: the window goes before the game hears of it.
    GetSceneObject()->SetActive(false);
    if (callback)
        callback();
}

void EditorInterstitialAd::DownloadNewImage()
{
    Flickr::Download(imageTags);
}

void EditorInterstitialAd::RegisterFields(engine::TypeBuilder<EditorInterstitialAd>& t)
{
    t.Field("canvasGroup", &EditorInterstitialAd::canvasGroup);
    t.Field("background", &EditorInterstitialAd::background);
    t.Field("indicator", &EditorInterstitialAd::indicator);
    t.Field("fadeDuration", &EditorInterstitialAd::fadeDuration);
    t.Field("adDuration", &EditorInterstitialAd::adDuration);
    t.Field("imageTags", &EditorInterstitialAd::imageTags);
    t.Method("OnClickFinish", &EditorInterstitialAd::OnClickFinish);
    t.Method("DownloadNewImage", &EditorInterstitialAd::DownloadNewImage);
}

void EditorIncentivizedAd::Show(std::function<void()> onComplete, std::function<void()> onNotComplete)
{
    complete = std::move(onComplete);
    notComplete = std::move(onNotComplete);
    GetSceneObject()->SetActive(true);
    StopAllRoutines();
    if (engine::UiImage* i = indicator.Get())
        i->SetFillAmount(1.f);
    // A previous showing watched to the end left this button hidden.
    if (engine::SceneObject* b = interrupt.Get())
        b->SetActive(true);
    ShowPicture(background.Get(), m_picture);
    StartRoutine(IEShow());
    DownloadNewImage();
}

// Unlike the interstitial's routine, this one ends without answering: the window stays until
// OnClickFinish or OnClickInterrupt is called.
engine::Routine EditorIncentivizedAd::IEShow()
{
    co_await Fade(canvasGroup, 1.f, fadeDuration);
    float elapsed = 0.f;
    while (elapsed < adDuration)
    {
        if (engine::UiImage* i = indicator.Get())
            i->SetFillAmount(1.f - elapsed / adDuration);
        co_await engine::WaitForNextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    if (engine::UiImage* i = indicator.Get())
        i->SetFillAmount(0.f);
    // Watched to the end: only finishing is left.
    if (engine::SceneObject* b = interrupt.Get())
        b->SetActive(false);
}

// Drops both callbacks, so one showing gives at most one answer. Callers must move out the one
// they need before calling this.
void EditorIncentivizedAd::Close()
{
    StopAllRoutines();
    complete = nullptr;
    notComplete = nullptr;
    GetSceneObject()->SetActive(false);
}

void EditorIncentivizedAd::OnClickFinish()
{
    std::function<void()> answer = std::move(complete);
    Close();
    if (answer)
        answer();
}

void EditorIncentivizedAd::OnClickInterrupt()
{
    std::function<void()> answer = std::move(notComplete);
    Close();
    if (answer)
        answer();
}

void EditorIncentivizedAd::DownloadNewImage()
{
    Flickr::Download(imageTags);
}

void EditorIncentivizedAd::RegisterFields(engine::TypeBuilder<EditorIncentivizedAd>& t)
{
    t.Field("canvasGroup", &EditorIncentivizedAd::canvasGroup);
    t.Field("background", &EditorIncentivizedAd::background);
    t.Field("indicator", &EditorIncentivizedAd::indicator);
    t.Field("interrupt", &EditorIncentivizedAd::interrupt);
    t.Field("fadeDuration", &EditorIncentivizedAd::fadeDuration);
    t.Field("adDuration", &EditorIncentivizedAd::adDuration);
    t.Field("imageTags", &EditorIncentivizedAd::imageTags);
    t.Method("OnClickFinish", &EditorIncentivizedAd::OnClickFinish);
    t.Method("OnClickInterrupt", &EditorIncentivizedAd::OnClickInterrupt);
    t.Method("DownloadNewImage", &EditorIncentivizedAd::DownloadNewImage);
}

std::string EditorBannerAd::BannerSize::ToString() const
{
    return engine::Format("{0}x{1}", width, height);
}

// Converts dp to device pixels, then to canvas units, and derives the height from the banner's
// proportions. A 320x50 banner on a screen of 640 dp and 1280 pixels is 640 pixels wide; on a
// canvas 1000 units wide that is 500, and the height is 500 / 320 * 50 = 78.125, cut to 78.
EditorBannerAd::BannerSize EditorBannerAd::ActualBannerSize(const Screenshoter::Resolution& resolution,
                                                            BannerSize size, engine::Vector2 canvasSize)
{
    // These three are the divisors below.
    if (resolution.widthDp == 0 || resolution.width == 0 || size.width == 0)
        return {0, 0};
    const int pixels =
        static_cast<int>(static_cast<float>(size.width) / static_cast<float>(resolution.widthDp) *
                         static_cast<float>(resolution.width));
    const int width =
        static_cast<int>(static_cast<float>(pixels) / static_cast<float>(resolution.width) * canvasSize.x);
    const int height = static_cast<int>(static_cast<float>(width) / static_cast<float>(size.width) *
                                        static_cast<float>(size.height));
    return {width, height};
}

EditorBannerAd* EditorBannerAd::Banner()
{
    return engine::SceneObject::FindObjectOfType<EditorBannerAd>(true);
}

// Goes from the banner frame to a canvas above it and on to the root canvas, whose rect gives the
// size. A missing link gives zero, which ActualBannerSize turns into 0x0.
engine::Vector2 EditorBannerAd::CanvasSize()
{
    EditorBannerAd* banner = Banner();
    engine::Canvas* canvas =
        banner ? banner->GetSceneObject()->GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (!canvas)
        return {0.f, 0.f};
    engine::Canvas* root = canvas->RootCanvas();
    engine::RectTransform* rect =
        root ? root->GetSceneObject()->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->GetRect().Size() : engine::Vector2{0.f, 0.f};
}

void EditorBannerAd::OnEnable()
{
    GetSceneObject()->SetActive(false);
}

void EditorBannerAd::RegisterFields(engine::TypeBuilder<EditorBannerAd>& t)
{
    t.Field("phone", &EditorBannerAd::phone);
    t.Field("tablet", &EditorBannerAd::tablet);
    t.Field("alwaysShow", &EditorBannerAd::alwaysShow);
}
