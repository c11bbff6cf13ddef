#pragma once

#include "services/ads/AbstractMediation.h"
#include "services/ads/AdEvent.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

/// The static ads facade: owns the one ad-network client.
class Mediation
{
  public:
    enum class AdType : int
    {
        Banner = 0,
        Interstitial = 1,
        Rewarded = 2,
    };

    class VideoHandler
    {
      public:
        /// Rewarded placements; the member name is the placement text.
        enum class Type : int
        {
            None = 0,
            result_screen_x2_money = 1,
            result_screen_x4_money = 2,
            gift = 3,
            get_stencil = 4,
            get_color = 5,
            get_hammer = 6,
            get_texture = 7,
            chest_plus1cell = 8,
            unlock_hammer = 9,
            bonus_level = 10,
        };

        /// The members in declaration order with their names (the placement texts).
        static std::span<const std::pair<const char*, Type>> Members();
        /// The member name of a placement ("get_color"); the number as text for a value without one.
        static std::string TypeName(Type type);
    };

    /// Makes the ad-network client; the build's is the desktop stand-in.
    using ClientFactory = std::function<std::unique_ptr<AbstractMediation>()>;

    /// Once per process: creates the client, starts it (interstitials on, banners off) and takes
    /// TimeOut from the ads configuration. A second call only writes "Mediation is already initialized".
    static void Initialize();
    /// Forwards the pause flag to the client.
    static void OnApplicationPause(bool pause);
    /// Whether banners and interstitials are shown.
    static bool ShouldShowAds() { return true; }
    /// True once the client reported that it is ready.
    static bool SdkInitialized();
    /// The client, or null before Initialize.
    static AbstractMediation* Client();
    /// The interstitial pacing time-out in seconds of real time; 0 until Initialize takes it from the
    /// ads configuration.
    static float TimeOut();
    /// The client's readiness call: MopubInitialized on the bus.
    static void OnSdkInitializedEvent();

    /// Raised just before an ad is asked to show. The ad placements raise it; until then only tests do.
    static AdEvent<AdType>& OnAdShown();
    /// Raised when an ad was dismissed, on the main thread.
    static AdEvent<AdType>& OnAdDismissed();

    /// The interstitial attempt of the level road ("inside_level", "outside_level"). Shows only past the
    /// configured start level (or at it from the configured step on), with an interstitial loaded and
    /// the pacing time-out gone by since the last ad; otherwise does nothing.
    static void ShowInterstitialWithAnalyticsAfterTimer(const std::string& placement);
    /// The placement of the last interstitial asked to show; empty before the first.
    static const std::string& LastInterstitialPlacement();

    /// The client's IsRewardedAvailable; false while there is no client.
    static bool IsRewardedAvailable();
    /// The rewarded request of the screens and prices; either callback may be null. Without a ready
    /// video: "ad_rewarded_fail" and the native no-video alert, and neither callback ever runs. With
    /// one: the request becomes current (a pending older one gets its onNotComplete), "ad_rewarded_start"
    /// is sent and the video shows; onComplete runs once the video was both rewarded and closed, in
    /// either order; a display failure runs onNotComplete; a video closed without its reward answers
    /// nothing until a later request replaces it. An answer that arrives after the scene that asked
    /// for it was unloaded runs nothing: the screen that would have paid is gone.
    static void ShowRewardedVideoWithAnalytics(VideoHandler::Type type, std::function<void()> onComplete,
                                               std::function<void()> onNotComplete);
    /// The type of the rewarded request in progress; None when there is none.
    static VideoHandler::Type CurrentRewardedType();

    /// Client answers of the current rewarded video (main thread).
    static void OnRewaredVideoDisplayed();
    static void OnRewaredVideoReceivedReward();
    static void OnRewaredVideoDismissed();
    static void OnRewaredVideoDisplayFailed(const std::string& error);

    /// A fresh facade whose Initialize uses the factory (tests; no client by default).
    static void ResetForTests(ClientFactory factory = nullptr);
};
