#pragma once

#include "core/imaging/Screenshoter.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine
{
class CanvasGroup;
class RectTransform;
class SceneObject;
class Sprite;
class UiImage;
template <typename T> class TypeBuilder;
} // namespace engine

/// The simulated network's full-screen interstitial: a picture fading in, an indicator running down
/// over adDuration of unscaled time, then it closes itself and answers.
class EditorInterstitialAd : public engine::Component
{
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::UiImage> indicator;
    float fadeDuration = 0.2f;
    float adDuration = 5.f;
    std::string imageTags = "landscape,nature";
    std::function<void()> onComplete;

    void Show(std::function<void()> callback);
    /// Ends the ad: the answer once, and the window hides.
    void OnClickFinish();
    void DownloadNewImage();

    static void RegisterFields(engine::TypeBuilder<EditorInterstitialAd>& t);

  private:
    engine::Routine IEShow();

    engine::Ref<engine::Sprite> m_picture;
};

/// The simulated network's rewarded video: as the interstitial, with an interrupt button while the
/// indicator runs. Finish answers complete, interrupt answers notComplete.
class EditorIncentivizedAd : public engine::Component
{
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::UiImage> indicator;
    engine::Ref<engine::SceneObject> interrupt;
    float fadeDuration = 0.2f;
    float adDuration = 5.f;
    std::string imageTags = "landscape,nature";
    std::function<void()> complete;
    std::function<void()> notComplete;

    void Show(std::function<void()> onComplete, std::function<void()> onNotComplete);
    void OnClickFinish();
    void OnClickInterrupt();
    void DownloadNewImage();

    static void RegisterFields(engine::TypeBuilder<EditorIncentivizedAd>& t);

  private:
    engine::Routine IEShow();
    void Close();

    engine::Ref<engine::Sprite> m_picture;
};

/// The simulated banner's frame, laid out for a phone or a tablet.
class EditorBannerAd : public engine::Component
{
  public:
    struct BannerSize
    {
        int32_t width = 0;
        int32_t height = 0;
        /// "{width}x{height}".
        std::string ToString() const;
    };
    static constexpr BannerSize BannerPhone{320, 50};
    static constexpr BannerSize BannerTablet{728, 90};

    engine::Ref<engine::RectTransform> phone;
    engine::Ref<engine::RectTransform> tablet;
    bool alwaysShow = false;

    /// The banner's size in canvas units on a device of the resolution.
    static BannerSize ActualBannerSize(const Screenshoter::Resolution& resolution, BannerSize size,
                                       engine::Vector2 canvasSize);
    /// The scene's first banner frame, or null.
    static EditorBannerAd* Banner();
    /// The size of the root canvas above the banner frame; zero without one.
    static engine::Vector2 CanvasSize();

    static void RegisterFields(engine::TypeBuilder<EditorBannerAd>& t);

  protected:
    void OnEnable() override;
};
