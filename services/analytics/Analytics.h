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
/// the registered clients of their mask that are ready and whose consent switch is on. It adds the
/// common parameters (level, step, session, coins), keeps the play time and install time, sends the
/// start milestones and forwards pause and resume. Main thread, except the clients' start reports.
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

    using ProgressStatus = AbstractAnalytics::ProgressStatus;
    using IProgress = AbstractAnalytics::IProgress;
    /// A level that names itself for analytics.
    struct ILevel
    {
        virtual ~ILevel() = default;
        virtual std::string AnalyticsID() const = 0;
    };
    /// The progress of a 0-based level index: "Level 01" for index 0.
    struct LevelProgress : IProgress
    {
        explicit LevelProgress(int levelIndex) : index(levelIndex) {}
        std::string Progress01() const override;
        std::string Progress02() const override { return {}; }
        std::string Progress03() const override { return {}; }
        int index;
    };

    /// The acquisition milestones' clients: Firebase and Appsflyer.
    static constexpr ClientFlags UAFlags = static_cast<ClientFlags>(18);
    /// The game, ad, offer and consent events' clients: Amplitude and AppMetrica.
    static constexpr ClientFlags DefaultAdFlags = static_cast<ClientFlags>(288);
    static constexpr ClientFlags Flags = static_cast<ClientFlags>(288);
    /// Launch counts that send "sessions_start_{0}".
    static constexpr std::array<int, 4> Sessions = {1, 3, 5, 10};
    /// Level numbers that send "level_{0}_finished".
    static constexpr std::array<int, 6> Levels = {1, 3, 7, 14, 30, 60};
    /// Watched-ad totals that send "ad_performed_inter_{0}".
    static constexpr std::array<int, 4> AdCounts = {10, 30, 50, 100};

    static constexpr const char* EventInterstitialStarted = "ad_interstitial_start";
    static constexpr const char* EventInterstitialFinished = "ad_interstitial_show";
    static constexpr const char* EventInterstitialFail = "ad_interstitial_fail";
    static constexpr const char* EventRewardedShown = "ad_rewarded_start";
    static constexpr const char* EventRewardedCompleted = "ad_rewarded_show";
    static constexpr const char* EventRewardedError = "ad_rewarded_fail";
    static constexpr const char* EventLevelStarted = "game_start_level";
    static constexpr const char* EventLevelEnd = "game_complete_level";
    static constexpr const char* EventLevelFailed = "game_fail_level";
    static constexpr const char* EventLevelInterupted = "Level Interupted";
    static constexpr const char* EventLevelAchieved = "Level Achieved";
    static constexpr const char* EventStageStarted = "game_start_sublevel";
    static constexpr const char* EventStageEnded = "game_complete_sublevel";
    static constexpr const char* EventEarnCurrency = "Earn {0}";
    static constexpr const char* EventSpendCurrency = "Spend {0}";
    static constexpr const char* PlacementString = "placement";

    using EventData = AbstractAnalytics::EventData;
    using VideoType = Mediation::VideoHandler::Type;

    /// One registry entry: the client and its bit.
    struct Registration
    {
        ClientFlags flag;
        std::unique_ptr<AbstractAnalytics> client;
    };

    // Lifecycle and bookkeeping.
    /// Starts every client; callback runs once, on the reporting client's thread, when the last one
    /// has reported. A second call once initialised only writes an error line. With update, a level's
    /// tracked play time advances every second of real time (on the Executor).
    static void Initialize(bool update, std::function<void()> callback);
    /// True once every client has reported.
    static bool IsInitialized();
    /// Adds the time since the last resume to the play time (once per resume) and tells every client.
    static void OnApplicationPause();
    /// Records the resume time and tells every client.
    static void OnApplicationResume();
    /// Accumulated foreground play time in seconds (stored under "AnalyticsTimePlayed").
    static float TimePlayedSeconds();
    static void SetTimePlayedSeconds(float seconds);
    /// Ticks of the install time; taken now and stored when none (or a value not above 0) is stored.
    static int64_t InstallTimeTicks();
    static void SaveInstallTimeIfNeeded();
    /// Total hours from the install time to now.
    static float HoursSinceInstall();

    // Sending.
    /// Hands the event to every registered client in the mask that is ready and whose consent switch
    /// is on, in registry order, each after its "[event_...]" line. A client that throws is logged
    /// and the walk goes on.
    static void LogEvent(ClientFlags mask, const std::string& name, std::optional<float> value = std::nullopt,
                         EventData data = {});
    /// LogEvent with every bit.
    static void LogEvent(const std::string& name, std::optional<float> value, EventData data);
    /// One-parameter map.
    static void LogEvent(ClientFlags mask, const std::string& name, const std::string& key,
                         const std::string& value);
    static void LogEvent(const std::string& name, const std::string& key, const std::string& value);
    /// A labelled event to each ready, consenting client of the mask; the others get a not-ready line.
    static void LogEvent(ClientFlags mask, const std::string& name, const std::string& label);
    /// As LogEvent without the consent switch (the consent events); a client of the mask that is not
    /// ready gets the line "Analytics.LogEvent({name}). {client} is not ready".
    static void LogEventForce(ClientFlags mask, const std::string& name,
                              std::optional<float> value = std::nullopt, EventData data = {});
    /// The cross-promotion library's events, to AppMetrica.
    static void CrossPromoEvents(const std::string& name, EventData parameters);
    static ClientFlags Or(ClientFlags flags, ClientFlags other);
    static ClientFlags Not(ClientFlags flags, ClientFlags other);

    // Game events.
    static void OnInterstitialStarted(const std::string& placement, const std::string& context);
    static void OnInterstitialFailed(const std::string& placement, const std::string& reason);
    static void OnInterstitialFinished(const std::string& placement, const std::string& context);
    /// "ad_performed_inter_{count}" when count is one of AdCounts.
    static void OnAdShown(int count);
    static void OnInterstitialClicked(const std::string& context);
    static void OnVideoAttempt(VideoType type);
    static void OnVideoShown(VideoType type);
    static void OnVideoClicked(VideoType type);
    static void OnVideoCompleted(VideoType type, int count);
    static void OnVideoError(VideoType type, const std::string& reason);
    /// The start milestones, once the launcher has finished loading: the session milestone, the
    /// install report and the first session of a new day (both with a forced game save).
    static void OnAppStart();
    /// "bi_install" with the attribution SDK's device id.
    static void OnFirstInstall(const std::string& appsflyer_device_id);
    /// "day_1_session".
    static void LogDay1Session();
    static void LevelStart(int level);
    static void LevelComplete(int level, int attempts, int stars, int coins);
    static void LevelFail(int level, int attemps);
    static void StageStart(int level, int stage);
    static void StageCompleted(int level, int stage);
    static void OnSkinBought(const std::string& type);
    static void OnOfferPopupShown(const std::string& popup);
    static void OnOfferPopupSkipped(const std::string& popup);
    static void OnOfferPopupAccepted(const std::string& popup);
    static void OnPressGameHomeButton();
    static void OnShelfItemPress(int itemLevel);
    /// "gdpr_accepted"/"ccpa_accepted" with the local time, sent forced once the advertising id came.
    static void GdprAndCcpaAcceptedEvent();
    /// "gdpr_settings_saved"/"ccpa_settings_saved", forced.
    static void GdprAndCcpaSettingsSavedEvent(bool isAdvertisingOn, bool isAnalyticsOn);
    static void LogGdprAndCcpaAcceptEvent(EventData parameters);

    // Operations the game does not call.
    static void LogLevel(ClientFlags flags, const std::string& levelId, const std::string& name,
                         std::optional<float> value = std::nullopt, EventData data = {});
    static void LogLevelStart(ClientFlags flags, const std::string& levelId, const std::string& name,
                              std::optional<float> value = std::nullopt, EventData data = {});
    static void LogLevelAchieved(ClientFlags flags, const std::string& levelId, const std::string& name,
                                 std::optional<float> value = std::nullopt, EventData data = {});
    static void LogLevelInterupted(ClientFlags flags, const std::string& levelId, const std::string& name,
                                   std::optional<float> value = std::nullopt, EventData data = {});
    static void LogLevelFailed(ClientFlags flags, const std::string& levelId, const std::string& name,
                               std::optional<float> value = std::nullopt, EventData data = {});
    /// Level tracking: an empty id sends nothing; a null one (nullopt) also skips the mismatch check.
    static void OnLevelStarted(const std::optional<std::string>& levelId, EventData data = {},
                               ClientFlags flags = ClientFlags::All);
    static void OnLevelInterupted(const std::optional<std::string>& levelId, EventData data = {},
                                  ClientFlags flags = ClientFlags::All);
    static void OnLevelFailed(const std::optional<std::string>& levelId, EventData data = {},
                              ClientFlags flags = ClientFlags::All);
    static void OnLevelPassed(const std::optional<std::string>& levelId, EventData data = {},
                              ClientFlags flags = ClientFlags::All);
    static void OnLevelStarted(const ILevel& level, EventData data = {},
                               ClientFlags flags = ClientFlags::All);
    static void OnLevelInterupted(const ILevel& level, EventData data = {},
                                  ClientFlags flags = ClientFlags::All);
    static void OnLevelFailed(const ILevel& level, EventData data = {}, ClientFlags flags = ClientFlags::All);
    static void OnLevelPassed(const ILevel& level, EventData data = {}, ClientFlags flags = ClientFlags::All);
    /// Every client's progress report (no mask, no readiness test).
    static void LogProgress(ProgressStatus status, const IProgress& progress, std::optional<int> score);
    static void LogEarnCurrency(const std::string& currency, float amount, const std::string& itemType,
                                const std::string& itemId, ClientFlags flags = ClientFlags::All);
    static void LogSpendCurrency(const std::string& currency, float amount, const std::string& itemType,
                                 const std::string& itemId, ClientFlags flags = ClientFlags::All);
    static void LogCompletedRegistration(const std::string& method);
    static void LogCompletedTutorial(const std::string& step);
    static void LogUnlockAchievement(const std::string& id, const std::string& description, int stars);
    static void SetUserId(const std::string& id);
    static void SetUserProperties(const EventData& properties);

    // Lookup and game state.
    /// The registered client of one bit, or null.
    static AbstractAnalytics* GetClient(ClientFlags flag);
    /// The first registered client that is a T, or null.
    template <typename T> static T* GetClient()
    {
        for (AbstractAnalytics* client : ClientsInOrder())
            if (auto* typed = dynamic_cast<T*>(client))
                return typed;
        return nullptr;
    }
    /// The registered clients in registry order.
    static std::vector<AbstractAnalytics*> ClientsInOrder();
    /// The lower-case member name of a single bit ("firebase"); empty for a combination.
    static std::string FlagName(ClientFlags flag);
    /// A trophy level being replayed, else the saved level index.
    static int CurrentLevel();
    /// The crafting step pair last completed.
    static int CurrentStage();
    /// Velmar::Settings::LaunchCount.
    static int LaunchCount();
    /// The player's coins as a whole number (toward zero; NaN is 0, out-of-range values clamp).
    static int64_t Coins();
    /// A double toward zero as a 64-bit integer, NaN 0, clamped to the range.
    static int64_t CoinsFromDouble(double money);
    /// The member name of a rewarded placement ("gift").
    static std::string PlacementName(VideoType type);

    /// "<color=green>{tag}</color>: {text}" as an information line.
    static void Log(std::string_view tag, std::string_view text);
    /// "<color=red>{tag}</color>: {text}" as an information line.
    static void Error(std::string_view tag, std::string_view text);

    /// A fresh facade with the given clients (the build's registry when none are given).
    static void ResetForTests(std::vector<Registration> clients = {});
};
