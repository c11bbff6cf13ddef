#pragma once

#include "engine/content/Asset.h"

#include <functional>
#include <string>

namespace engine
{
template <typename T> class TypeBuilder;

/// Answers the desktop stand-ins of phone services give, authored in "Resources/DesktopServices".
/// Every stand-in reads this one asset; a missing asset reads as the defaults below.
class DesktopServices : public Asset
{
  public:
    static void RegisterFields(TypeBuilder<DesktopServices>& t);

    /// The loaded asset, or a built-in one with the defaults when "DesktopServices" is missing. Valid
    /// until Resources::UnloadAll.
    static const DesktopServices& Get();

    /// The advertising identifier the identifier request answers with (empty: none).
    std::string m_advertisingId;
    /// Whether ad tracking reads as allowed.
    bool m_trackingEnabled = true;
    /// Frames the social SDK's asynchronous start takes.
    int m_facebookStartFrames = 2;
    /// Frames the remote-configuration service's dependency check takes.
    int m_firebaseStartFrames = 2;
    /// The dependency status it answers, by member name ("Available"; an unknown name reads as
    /// "UnavailableOther").
    std::string m_firebaseDependencyStatus = "Available";
    /// Whether the service's default application exists (false: asking for it throws).
    bool m_firebaseAppAvailable = true;
    /// Frames a fetch of remote values takes.
    int m_remoteFetchFrames = 30;
    /// How a fetch ends: "Completed", "Faulted" or "Cancelled".
    std::string m_remoteFetchOutcome = "Completed";
    /// The JSON object of remote values a fetch brings, as a path under the content folder (empty:
    /// none).
    std::string m_remoteValuesFile;


    /// The desktop ad network: the chance that a load succeeds (a uniform draw in [0, 1) below it) and
    /// the bounds of its latency in seconds, per kind.
    float m_adInterstitialHit = 1.f;
    float m_adInterstitialLatencyMin = 1.f;
    float m_adInterstitialLatencyMax = 3.f;
    float m_adRewardedHit = 1.f;
    float m_adRewardedLatencyMin = 1.f;
    float m_adRewardedLatencyMax = 3.f;
    /// Seconds of an ad's countdown.
    float m_adInterstitialSeconds = 3.f;
    float m_adRewardedSeconds = 5.f;
    /// Without a window nobody presses close: a rewarded video then closes by itself once its reward is
    /// granted, so scripted runs never wait on an ad.
    bool m_adsCloseByThemselvesHeadless = true;
    /// The same in a window too.
    bool m_adsCloseByThemselves = false;
    /// The overlay's template.
    std::string m_adOverlayTemplate = "DesktopAdOverlay";
};

/// The platform's advertising-identifier request.
class AdvertisingId
{
  public:
    /// Called with the identifier (empty when none), whether tracking is allowed and an error text
    /// (empty on success).
    using Callback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;
    /// Asks for the identifier; the answer comes on the main thread at the start of the next frame,
    /// with the values of DesktopServices. Returns false (and never calls back) for an empty callback.
    static bool RequestAsync(Callback callback);
};

} // namespace engine
