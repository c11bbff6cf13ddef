#pragma once

#include "services/ads/AbstractMediation.h"
#include "services/ads/AdEvent.h"

#include <functional>
#include <memory>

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
    };

    /// Makes the ad-network client of the build; null when the build has none.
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

    /// A fresh facade whose Initialize uses the factory (tests; none by default).
    static void ResetForTests(ClientFactory factory = nullptr);
};
