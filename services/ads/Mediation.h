#pragma once

#include "services/ads/AdEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

class AbstractMediation;

/// The static ads facade: owns the one ad-network client, paces interstitials, keeps the rewarded
/// request in progress with its single payout, retries failed loads, counts watched ads and reports
/// every ad step to analytics and the event bus. Main thread only.
class Mediation
{
  public:
    enum class AdType : int
    {
        Banner = 0,
        Interstitial = 1,
        Rewarded = 2,
    };

    enum class BannerPosition : int
    {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        Centered = 3,
        BottomLeft = 4,
        BottomCenter = 5,
        BottomRight = 6,
    };

    /// The reward a network grants with a rewarded video.
    struct Reward
    {
        std::string label;
        int amount = 0;

        Reward() = default;
        Reward(std::string label, int amount) : label(std::move(label)), amount(amount) {}
        /// "Reward({label}, {amount})".
        std::string ToString() const;
    };

    /// One rewarded request: its placement, the payout and the answer without reward (may be null).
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

        VideoHandler(Type type, std::function<void()> onComplete, std::function<void()> onNotComplete)
            : type(type), onComplete(std::move(onComplete)), onNotComplete(std::move(onNotComplete))
        {
        }

        Type type = Type::None;
        std::function<void()> onComplete;
        std::function<void()> onNotComplete;

        /// The members in declaration order with their names (the placement texts).
        static std::span<const std::pair<const char*, Type>> Members();
        /// The member name of a placement ("get_color"); the number as text for a value without one.
        static std::string TypeName(Type type);
    };

    /// Marker of the data a strategy-gated interstitial is asked with.
    class IInterstitialEventData
    {
      public:
        virtual ~IInterstitialEventData() = default;
    };

    /// Decides the strategy-gated interstitials (TriggerInterstitialEvent).
    class IInterstitialStrategy
    {
      public:
        virtual ~IInterstitialStrategy() = default;
        virtual bool ShouldShowInterstitial(const IInterstitialEventData* data) = 0;
        virtual void OnInterstitialShown() = 0;
        virtual void OnRewardedBonus() = 0;
    };

    /// Allows a show once Interval seconds of the local clock have passed since its mark; the mark
    /// starts FirstDelaySeconds after creation and moves to now on every shown ad and rewarded bonus.
    class InterstitialStrategyInterval : public IInterstitialStrategy
    {
      public:
        static constexpr double DefaultIntervalSeconds = 90;
        static constexpr double FirstDelaySeconds = 15;

        InterstitialStrategyInterval();
        bool ShouldShowInterstitial(const IInterstitialEventData* data) override;
        void OnInterstitialShown() override;
        void OnRewardedBonus() override;

        double Interval = DefaultIntervalSeconds;
        double Mark() const { return m_mark; }

      private:
        double m_mark;
    };

    /// Pays once both the reward and the dismissal were seen (kept for clients that need it).
    class RewardReceiver
    {
      public:
        explicit RewardReceiver(std::function<void()> onReward) : m_onReward(std::move(onReward)) {}
        void OnRewarded();
        void OnDismissed();
        void Reset() { m_rewarded = m_dismissed = false; }

      private:
        void PayIfDone();
        std::function<void()> m_onReward;
        bool m_rewarded = false;
        bool m_dismissed = false;
    };

    /// Makes the ad-network client; the build's is IronSourceAds.
    using ClientFactory = std::function<std::unique_ptr<AbstractMediation>()>;

    // Set-up and state.
    /// Once per process: creates the client, connects its fifteen events, starts it (interstitials
    /// on, banners off) and takes TimeOut from the ads configuration. A second call only writes
    /// "Mediation is already initialized".
    static void Initialize();
    /// Forwards the pause flag to the client.
    static void OnApplicationPause(bool pause);
    static bool IsRewardedAvailable();
    /// Spelled so: the client's IsInterstitialAvailable; false while there is no client.
    static bool IsInterstitialAvaliable();
    /// Whether banners and interstitials are shown.
    static bool ShouldShowAds() { return true; }
    static bool ShouldShowInterstitial();
    static bool ShouldShowBanner();
    static bool SdkInitialized();
    /// The client, or null before Initialize.
    static AbstractMediation* Client();
    /// The interstitial pacing time-out in seconds of real time; 0 until Initialize.
    static float TimeOut();
    /// The placement of the last interstitial attempt; empty before the first.
    static const std::string& LastInterPlacement();
    static bool GdprApplicable();
    /// Rewards granted and interstitials closed over the whole install (stored at once).
    static int WatchVideoCount();
    static void SetWatchVideoCount(int count);
    static int WatchInterstitialCount();
    static void SetWatchInterstitialCount(int count);
    /// Raised just before an interstitial or a rewarded video shows.
    static AdEvent<AdType>& OnAdShown();
    /// Raised when an ad closes or fails to display.
    static AdEvent<AdType>& OnAdDismissed();

    // Rewarded videos.
    /// The rewarded request of the screens and prices; either callback may be null. Without a ready
    /// video: "ad_rewarded_fail" and the native no-video alert, and neither callback ever runs.
    static void ShowRewardedVideoWithAnalytics(VideoHandler::Type type, std::function<void()> onComplete,
                                               std::function<void()> onNotComplete);
    /// As above without the failure event; its payout restarts the pacing clock.
    static void ShowRewardedVideoIfAvailable(VideoHandler::Type type, std::function<void()> onComplete,
                                             std::function<void()> onNotComplete);
    /// Makes a request and shows it; leaves the pacing clock alone (the rewarded-video button).
    static bool ShowRewardedVideo(VideoHandler::Type type, std::function<void()> onComplete,
                                  std::function<void()> onNotComplete);
    static bool ShowRewardedVideo(VideoHandler handler);
    /// Shows a video for the current request.
    static bool ShowRewardedVideo();
    static void RequestRewardedVideo();
    /// The type of the rewarded request in progress; None when there is none.
    static VideoHandler::Type CurrentRewardedType();

    // Interstitials.
    /// The interstitial attempt of the level road ("inside_level", "outside_level"): passes the level
    /// gate, a loaded interstitial and the pacing clock, then shows.
    static void ShowInterstitialWithAnalyticsAfterTimer(const std::string& placement);
    static void ShowInterstitialWithAnalytics(const std::string& placement);
    static void ShowInterstitial();
    static void RequestInterstitial();
    /// The strategy-gated interstitial; final runs when it closes, or at once when none shows.
    static void TriggerInterstitialEvent(const IInterstitialEventData* data, std::function<void()> final);
    static IInterstitialStrategy& ActiveInterstitialStrategy();
    /// Restarts the pacing clock.
    static void ResetTimer();
    /// Opens the ads debug popup over the current stacked popup (which pauses).
    static void ShowDebugger();

    // Banners (none in this build).
    static void LoadBanner(BannerPosition position);
    static void ShowBanner(BannerPosition position);
    static void HideBanner();
    static void DestroyBanner();
    static void LoadAllAds();
    static void OnCompletedRewarded(int count, VideoHandler::Type type);

    // The client's events (main thread).
    static void OnSdkInitializedEvent();
    static void OnInterstitialLoaded(const std::string& adUnit);
    static void OnInterstitialLoadFailed(const std::string& adUnit, const std::string& error);
    static void OnInterstitialDisplayed(const std::string& adUnit);
    static void OnInterstitialDisplayFailed(const std::string& adUnit, const std::string& error);
    static void OnInterstitialClicked(const std::string& adUnit);
    static void OnInterstitialDismissed(const std::string& adUnit);
    static void OnInterstitialExpired(const std::string& adUnit);
    static void OnRewaredVideoLoaded(const std::string& adUnit);
    static void OnRewaredVideoFailedToLoad(const std::string& adUnit, const std::string& error);
    static void OnRewaredVideoDisplayed(const std::string& adUnit);
    static void OnRewaredVideoDisplayFailed(const std::string& adUnit, const std::string& error);
    static void OnRewaredVideoClicked(const std::string& adUnit);
    static void OnRewaredVideoDismissed(const std::string& adUnit);
    static void OnRewaredVideoReceivedReward(const std::string& adUnit, const Reward& reward);
    static void OnRewardedVideoExpired(const std::string& adUnit);

    // Load retries.
    static void DelayRequestInterstitial();
    static void DelayRequestRewardedVideo();
    /// Seconds of the last scheduled retry of each kind, and whether one is pending (tests).
    static int DelayRequestInterstitialDuration();
    static int DelayRequestRewardedDuration();
    static bool InterstitialRetryPending();
    static bool RewardedRetryPending();

    /// A fresh facade whose Initialize uses the factory (tests; no client by default).
    static void ResetForTests(ClientFactory factory = nullptr);
};
