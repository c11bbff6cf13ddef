#pragma once

#include "services/ads/Mediation.h"
#include "services/analytics/AbstractAnalytics.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The static analytics facade: a fixed registry of clients, one per bit of ClientFlags; events go to
/// the registered clients of their mask that are ready and whose consent switch is on. It also keeps
/// the play time and install time and forwards pause and resume.
class Analytics
{
  public:
    enum class ClientFlags : int
    {
        None = 0,
        Facebook = 1,
        Firebase = 2,
        GameAnalytics = 4,
        Tenjin = 8,
        Appsflyer = 16,
        Amplitude = 32,
        Adjust = 64,
        DevToDev = 128,
        AppMetrica = 256,
        All = 65535,
        AllButTenjin = 65527,
        AllButAdjust = 65471,
        AllButAppMetrica = 65279,
        AllButTenjinAndAdjust = 65463,
        AllButGAAndAdjust = 65467,
    };

    /// The acquisition milestones' clients: Firebase and Appsflyer.
    static constexpr ClientFlags UAFlags = static_cast<ClientFlags>(18);
    /// The game, ad, offer and consent events' clients: Amplitude and AppMetrica.
    static constexpr ClientFlags DefaultAdFlags = static_cast<ClientFlags>(288);
    /// Launch counts that send "sessions_start_{0}".
    static constexpr std::array<int, 4> Sessions = {1, 3, 5, 10};

    using EventData = AbstractAnalytics::EventData;

    /// One registry entry: the client and its bit.
    struct Registration
    {
        ClientFlags flag;
        std::unique_ptr<AbstractAnalytics> client;
    };

    /// Starts every client; callback runs once, on the reporting client's thread, when the last one
    /// has reported. A second call once initialised only writes an error line.
    static void Initialize(bool update, std::function<void()> callback);
    /// True once every client has reported.
    static bool IsInitialized();
    /// Adds the time since the last resume to the play time and tells every client.
    static void OnApplicationPause();
    /// Records the resume time and tells every client.
    static void OnApplicationResume();
    /// The start milestones, once the launcher has finished loading: the session milestone, the
    /// install report and the first session of a new day (both with a forced game save).
    static void OnAppStart();
    /// "bi_install" with the attribution SDK's device id.
    static void OnFirstInstall(const std::string& appsflyerDeviceId);
    /// "day_1_session".
    static void LogDay1Session();
    /// "game_press_home" without parameters.
    static void OnPressGameHomeButton();

    /// "ad_rewarded_start": a rewarded video was ready and its show was asked for.
    static void OnVideoShown(Mediation::VideoHandler::Type type);
    /// "ad_rewarded_fail": no video was ready, or its display failed (reason, or the empty text).
    static void OnVideoError(Mediation::VideoHandler::Type type, const std::string& reason);
    /// "shop_buy_skin": a skin was bought in the shop.
    static void OnSkinBought(const std::string& type);
    /// "offer_show_popup", "offer_skip_popup", "offer_accept_popup": a reward offer opens, is refused,
    /// is taken.
    static void OnOfferPopupShown(const std::string& popup);
    static void OnOfferPopupSkipped(const std::string& popup);
    static void OnOfferPopupAccepted(const std::string& popup);

    /// The level the events name: the replayed trophy level when one is replayed, else the saved one.
    static int CurrentLevel();
    /// The crafting step the events name (GameData::SubLevelIndex).
    static int CurrentStage();
    /// The money as a whole number, truncated toward zero (NaN gives 0, out-of-range values clamp).
    static int64_t Coins();

    /// Hands the event to every registered client in the mask that is ready and whose consent switch
    /// is on, in registry order, each after its "[event_...]" line.
    static void LogEvent(ClientFlags mask, const std::string& name, std::optional<float> value = std::nullopt,
                         EventData data = {});
    /// The registered client of one bit, or null.
    static AbstractAnalytics* GetClient(ClientFlags flag);
    /// The lower-case member name of a single bit ("firebase"); empty for a combination.
    static std::string FlagName(ClientFlags flag);
    /// Velmar::Settings::LaunchCount.
    static int LaunchCount();

    /// Accumulated foreground play time in seconds (stored under "AnalyticsTimePlayed").
    static float TimePlayedSeconds();
    static void SetTimePlayedSeconds(float seconds);
    /// Ticks of the install time; taken now and stored when none (or a value not above 0) is stored.
    static int64_t InstallTimeTicks();
    static void SaveInstallTimeIfNeeded();

    /// "<color=green>{tag}</color>: {text}" as an information line.
    static void Log(std::string_view tag, std::string_view text);
    /// "<color=red>{tag}</color>: {text}" as an information line.
    static void Error(std::string_view tag, std::string_view text);

    /// A fresh facade with the given clients (the build's registry when none are given).
    static void ResetForTests(std::vector<Registration> clients = {});
};
