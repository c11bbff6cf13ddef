/*
 * Distributes game events to a fixed list of analytics clients and keeps the facts those events
 * report, such as play time and install time. Most events end in Send, which walks the clients in
 * registry order and skips those outside the mask, not ready or, unless forced, without analytics
 * consent. Nothing is queued, so a skipped client never gets that event. Initialize has to run
 * first: it starts the clients and counts their reports until the last one completes the start.
 * One State object holds everything shared, and ResetForTests replaces it whole.
 */
#include "services/analytics/Analytics.h"

#include "core/save/DataStoreAge.h"
#include "core/settings/Settings.h"
#include "core/state/GameData.h"
#include "core/threading/Executor.h"
#include "core/utils/Logger.h"
#include "core/utils/TimeUtils.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/store/DesktopServices.h"
#include "engine/time/WallClock.h"
#include "services/analytics/AmplitudeAnalytics.h"
#include "services/analytics/AppMetricaAnalytics.h"
#include "services/analytics/AppsflyerAnalytics.h"
#include "services/analytics/FacebookAnalytics.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/consent/GdprController.h"
#include "services/consent/GdprModel.h"
#include "services/consent/GdprRoot.h"
#include "services/consent/PreferencesDataStorage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>

namespace
{
// Keys of values kept across runs. Under a changed key the old value is not found, so play time
// would restart at 0 and the install time would become the current moment.
constexpr const char* KeyTimePlayed = "AnalyticsTimePlayed";
constexpr const char* KeyInstallTime = "AnalyticsInstallTime";

// Everything the static functions share. The lock guards callback and reported, which clients may
// reach from their own threads through their start reports; the other members are used without it.
struct State
{
    std::vector<Analytics::Registration> clients;
    std::mutex lock;
    std::function<void()> callback;
    size_t reported = 0;
    // Atomic because it is set on whichever thread delivers the last client's report.
    std::atomic<bool> initialized{false};
    // Start of the running interval in seconds, set by Initialize and by each resume; 0 until
    // then.
    double resumeTime = 0;
    // The pause hook counts one interval per resume; a second pause adds nothing.
    bool intervalCounted = false;
    // This and installTime stay empty until first asked for, then spare further reads of the
    // preferences.
    std::optional<float> timePlayed;
    std::optional<int64_t> installTime;
    // No value means that no level is tracked; an empty text means that a level without an id is,
    // and its time counts too.
    std::optional<std::string> trackedLevel;
    float trackedLevelTime = 0.f;
};

// The registry, in the order every walk visits it.
std::vector<Analytics::Registration> DefaultClients()
{
    using Flags = Analytics::ClientFlags;
    std::vector<Analytics::Registration> clients;
    // Added one by one because the entries own their client through a unique_ptr, and an
    // initializer list would have to copy them.
    clients.push_back({Flags::Facebook, std::make_unique<Velmar::FacebookAnalytics>()});
    clients.push_back({Flags::Appsflyer, std::make_unique<Velmar::AppsflyerAnalytics>()});
    clients.push_back({Flags::Firebase, std::make_unique<Velmar::FirebaseAnalytics>()});
    clients.push_back({Flags::AppMetrica, std::make_unique<Velmar::AppMetricaAnalytics>()});
    clients.push_back({Flags::Amplitude, std::make_unique<AmplitudeAnalytics>()});
    return clients;
}

// Device identifiers travel to the services but never into the console in clear.
bool IsIdentifier(const std::string& key)
{
    return key == "aaid" || key == "appsflyer_device_id";
}

// Builds the log form of an event. For "buy" with type "hat" and aaid "x1" it gives: buy ("type":
// "hat", "aaid": "***"). Without parameters it gives: buy ().
std::string DebugText(const std::string& name, const Analytics::EventData& data)
{
    std::string pairs;
    for (const auto& [key, value] : data)
    {
        // An empty identifier stays empty in the log, which shows that it was missing rather than
        // masked.
        const std::string shown = IsIdentifier(key) && !value.empty() ? "***" : value;
        pairs += "\"" + key + "\": \"" + shown + "\", ";
    }
    // Drops the comma and space after the last pair; the test keeps an empty text from being cut
    // below zero length.
    if (!pairs.empty())
        pairs.resize(pairs.size() - 2);
    return name + " (" + pairs + ")";
}

// Hands out the pointer itself, not the state, so that ResetForTests can exchange it. The first
// call builds the state with the default clients.
std::unique_ptr<State>& Slot()
{
    static std::unique_ptr<State> state = []
    {
        auto s = std::make_unique<State>();
        s->clients = DefaultClients();
        return s;
    }();
    return state;
}

State& S()
{
    return *Slot();
}

bool InMask(Analytics::ClientFlags mask, Analytics::ClientFlags flag)
{
    // One shared bit is enough: mask 5 (binary 101) contains flag 4 but not flag 2.
    return (static_cast<int>(mask) & static_cast<int>(flag)) != 0;
}

// One client's failure is logged and the next client still gets the event.
template <typename Fn> void Guarded(const std::string& what, const AbstractAnalytics& client, Fn&& fn)
{
    try
    {
        fn();
    }
    catch (const std::exception& e)
    {
        engine::Console::LogError("Analytics: " + client.Name() + " failed on " + what + ": " + e.what());
    }
    catch (...)
    {
        engine::Console::LogError("Analytics: " + client.Name() + " failed on " + what);
    }
}

// The common path of ordinary and forced events. Force lifts only the consent test; the mask and
// readiness still count. All clients get the same map in turn, so a parameter added by one is seen
// by those after it.
void Send(Analytics::ClientFlags mask, const std::string& name, std::optional<float> value,
          Analytics::EventData& data, bool force)
{
    for (const auto& entry : S().clients)
    {
        if (!InMask(mask, entry.flag))
            continue;
        AbstractAnalytics& client = *entry.client;
        if (!client.Ready())
        {
            // Only a forced event leaves a line for a client that is not ready; an ordinary one is
            // skipped silently.
            if (force)
                engine::Console::Log(
                    engine::Format("Analytics.LogEvent({0}). {1} is not ready", name, client.Name()));
            continue;
        }
        if (!force && !client.IsSendAnalytics())
            continue;
        // Written before the client runs, so the line is there even when the client throws, and it
        // shows the map without that client's additions.
        Logger::LogEvent("[event_" + Analytics::FlagName(entry.flag) + "] " + DebugText(name, data));
        Guarded(name, client, [&] { client.LogEvent(name, value, data); });
    }
}

std::string Text(int64_t value)
{
    return engine::ToText(static_cast<long long>(value));
}

// "level_number", "sublevel_number", "session_id", "coins" after the event's own leading parameters.
Analytics::EventData Common(Analytics::EventData leading, bool withStage = true)
{
    // Levels and stages are counted from 0 in the game and from 1 in the events: index 0 is sent
    // as "1".
    leading.emplace_back("level_number", Text(Analytics::CurrentLevel() + 1));
    if (withStage)
        leading.emplace_back("sublevel_number", Text(Analytics::CurrentStage() + 1));
    leading.emplace_back("session_id", Text(Analytics::LaunchCount()));
    leading.emplace_back("coins", Text(Analytics::Coins()));
    return leading;
}

// Parameters of the stage events. The stage is sent as the caller passes it, with nothing added,
// whereas the level number is the current index plus 1.
Analytics::EventData StageData(int stage)
{
    return {{"level_number", Text(Analytics::CurrentLevel() + 1)},
            {"sublevel_number", Text(stage)},
            {"session_id", Text(Analytics::LaunchCount())},
            {"coins", Text(Analytics::Coins())}};
}

GDPR::DialogType StoredDialogType()
{
    // The live consent controller is asked first; without one, a temporary model over the stored
    // preferences answers.
    if (GDPR::GdprRoot* root = GDPR::GdprRoot::Instance.Get(); root)
        return root->GdprController()->DialogType();
    // The model is built on this object, so the storage is declared first and outlives it.
    GDPR::PreferencesDataStorage storage;
    return GDPR::GdprModel(storage).DialogType();
}

// Reports go to the state that started the client, even when a test has replaced it since.
void OnClientInitialized(State& s, const std::string& name, size_t total)
{
    std::function<void()> callback;
    size_t count = 0;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        // Counting under the lock gives each report its own number, so exactly one of them equals
        // the total even when two clients report at once. With five clients that is the fifth.
        count = ++s.reported;
        if (count == total)
        {
            // Taken out here and called after the lock is released: a callback that reached
            // Initialize would otherwise wait for a mutex its own thread holds.
            callback = std::move(s.callback);
            s.callback = nullptr;
        }
    }
    Analytics::Log("Analytics.OnInitialized",
                   engine::Format("{0} initialized ({1}/{2})", name, count, total));
    if (count != total)
        return;
    if (callback)
        callback();
    // Set after the callback, so IsInitialized still answers false while the callback runs.
    s.initialized = true;
    Analytics::Log("Analytics", "Complete Initialize!");
}

// Ends tracking whichever level is named. A different id is only logged, and a missing id is not
// compared at all.
void EndTracking(const char* tag, const std::optional<std::string>& levelId)
{
    State& s = S();
    if (levelId && s.trackedLevel && *s.trackedLevel != *levelId)
        Analytics::Error(
            tag, engine::Format("Currently Tracking {0}, while passed {1}", *s.trackedLevel, *levelId));
    // Stops the repeating timer from adding time; the time itself stays until the next level
    // starts.
    s.trackedLevel.reset();
}
} // namespace

std::string Analytics::LevelProgress::Progress01() const
{
    std::string number = engine::ToText(static_cast<long long>(index + 1));
    // Pads to two digits: index 0 gives "Level 01", index 11 gives "Level 12", and index 99 gives
    // "Level 100" without padding.
    if (number.size() < 2)
        number.insert(0, 2 - number.size(), '0');
    return "Level " + number;
}

void Analytics::Initialize(bool update, std::function<void()> callback)
{
    State& s = S();
    // The flag goes up with the last client's report. The callback of a refused call is neither
    // kept nor called.
    if (s.initialized)
    {
        engine::Console::LogError("Analytics already initialized");
        return;
    }
    {
        // The callback and the counter have to be in place before the loop below, because a client
        // may report from inside its own Initialize, as the Amplitude client does.
        std::lock_guard<std::mutex> guard(s.lock);
        s.callback = std::move(callback);
        s.reported = 0;
    }
    // Fixes the install time on the first run; otherwise the first later question for it would set
    // it.
    SaveInstallTimeIfNeeded();
    // The first interval starts here, as no resume needs to come before the first pause.
    s.resumeTime = TimeUtils::CurrentSeconds();
    s.intervalCounted = false;
    std::string names;
    for (size_t i = 0; i < s.clients.size(); ++i)
        names += (i ? ", " : "") + s.clients[i].client->Name();
    Log("Analytics.Initialize",
        engine::Format("Initializing with {0} clients: {1}", s.clients.size(), names));
    // Fixed before any client starts, so a client that reports at once is logged as 1 of 5 and
    // cannot complete the start alone.
    const size_t total = s.clients.size();
    State* state = &s;
    for (const auto& entry : s.clients)
    {
        // The report gets its own copy of the name and does not have to reach back into the
        // client.
        const std::string name = entry.client->Name();
        entry.client->Initialize([state, name, total] { OnClientInitialized(*state, name, total); });
    }
    if (!update)
        return;
    if (Executor* executor = Executor::Instance())
        executor->ScheduleRepeat(
            [](float elapsed)
            {
                // Looks the state up on each tick, so after a reset it works on the new one. Time
                // outside a level is not added anywhere.
                if (S().trackedLevel)
                    S().trackedLevelTime += elapsed;
            },
            1.f, true);
    else
        Error("Analytics.Initialize", "no Executor to track the level play time on");
}

bool Analytics::IsInitialized()
{
    return S().initialized;
}

void Analytics::OnApplicationPause()
{
    State& s = S();
    // A resume time of 0 means the clock was never started, so a pause before Initialize counts
    // nothing.
    if (s.resumeTime > 1.0 && !s.intervalCounted)
    {
        // Resumed at 1000 and paused at 1090, the interval is 90 seconds, and a stored total of
        // 300 becomes 390.
        const double interval = TimeUtils::CurrentSeconds() - s.resumeTime;
        SetTimePlayedSeconds(TimePlayedSeconds() + static_cast<float>(interval));
        s.intervalCounted = true;
        engine::Console::Log(
            engine::Format("[Analytics] Application active for {0} seconds. Accumulative time play {1}",
                           interval, TimePlayedSeconds()));
    }
    // The clients hear of each pause, also one whose interval was already counted.
    for (const auto& entry : s.clients)
        Guarded("pause", *entry.client, [&] { entry.client->OnApplicationPause(); });
}

void Analytics::OnApplicationResume()
{
    State& s = S();
    // Starts a new interval and lets the next pause count it; the time spent in the background is
    // left out.
    s.resumeTime = TimeUtils::CurrentSeconds();
    s.intervalCounted = false;
    for (const auto& entry : s.clients)
        Guarded("resume", *entry.client, [&] { entry.client->OnApplicationResume(); });
}

float Analytics::TimePlayedSeconds()
{
    State& s = S();
    if (!s.timePlayed)
        s.timePlayed = engine::Preferences::GetFloat(KeyTimePlayed, 0.0f);
    return *s.timePlayed;
}

void Analytics::SetTimePlayedSeconds(float seconds)
{
    // Updates the cached value together with the stored one, since TimePlayedSeconds does not read
    // the preferences again once the cache is filled.
    S().timePlayed = seconds;
    engine::Preferences::SetFloat(KeyTimePlayed, seconds);
}

// Returns the stored install time and, when there is none, makes the current moment the install
// time. Later calls answer from the cache.
int64_t Analytics::InstallTimeTicks()
{
    State& s = S();
    if (!s.installTime)
    {
        int64_t ticks = Velmar::Settings::PrefsGetLong(KeyInstallTime, -1);
        // The default of -1 marks a missing key; a stored 0 or negative value is treated in the
        // same way and replaced.
        if (ticks <= 0)
        {
            ticks = TimeUtils::CurrentTicks();
            Velmar::Settings::PrefsSetLong(KeyInstallTime, ticks);
            // Saved at once, so that the next run finds this time and does not set a later one.
            engine::Preferences::Save();
        }
        s.installTime = ticks;
    }
    return *s.installTime;
}

void Analytics::SaveInstallTimeIfNeeded()
{
    (void)InstallTimeTicks();
}

float Analytics::HoursSinceInstall()
{
    return static_cast<float>(TimeUtils::TimespanHours(TimeUtils::CurrentTicks(), InstallTimeTicks()));
}

// Takes the map by value: parameters that clients add stay in this copy and do not reach the
// caller's map.
void Analytics::LogEvent(ClientFlags mask, const std::string& name, std::optional<float> value,
                         EventData data)
{
    Send(mask, name, value, data, false);
}

void Analytics::LogEvent(const std::string& name, std::optional<float> value, EventData data)
{
    LogEvent(ClientFlags::All, name, value, std::move(data));
}

void Analytics::LogEvent(ClientFlags mask, const std::string& name, const std::string& key,
                         const std::string& value)
{
    LogEvent(mask, name, std::nullopt, EventData{{key, value}});
}

void Analytics::LogEvent(const std::string& name, const std::string& key, const std::string& value)
{
    LogEvent(ClientFlags::All, name, key, value);
}

// Labelled events do not go through Send. A client in the mask that is not ready and one without
// consent are both logged, with the same text.
void Analytics::LogEvent(ClientFlags mask, const std::string& name, const std::string& label)
{
    Log("Analytics.LogEvent", engine::Format("({0}, {1})", name, label));
    for (const auto& entry : S().clients)
    {
        if (!InMask(mask, entry.flag))
            continue;
        AbstractAnalytics& client = *entry.client;
        if (client.Ready() && client.IsSendAnalytics())
            Guarded(name, client, [&] { client.LogEvent(name, label); });
        else
            engine::Console::Log(
                engine::Format("Analytics.LogEvent({0}). {1} is not ready", name, client.Name()));
    }
}

// For events that must go out whatever the analytics choice is, such as the consent answers
// themselves. A client that is not ready is still skipped.
void Analytics::LogEventForce(ClientFlags mask, const std::string& name, std::optional<float> value,
                              EventData data)
{
    Send(mask, name, value, data, true);
}

void Analytics::CrossPromoEvents(const std::string& name, EventData parameters)
{
    LogEvent(ClientFlags::AppMetrica, name, std::nullopt, std::move(parameters));
}

Analytics::ClientFlags Analytics::Or(ClientFlags flags, ClientFlags other)
{
    // Works on the integer values of the flags: 1 and 4 give 5.
    return static_cast<ClientFlags>(static_cast<int>(flags) | static_cast<int>(other));
}

Analytics::ClientFlags Analytics::Not(ClientFlags flags, ClientFlags other)
{
    // Clears the bits of other and leaves the rest: 5 without 1 gives 4, and clearing a bit that
    // is not set changes nothing.
    return static_cast<ClientFlags>(static_cast<int>(flags) & ~static_cast<int>(other));
}

void Analytics::OnInterstitialStarted(const std::string& placement, const std::string&)
{
    // The second argument is not sent; the placement comes first and the common parameters follow.
    LogEvent(Flags, EventInterstitialStarted, std::nullopt, Common({{PlacementString, placement}}));
}

void Analytics::OnInterstitialFailed(const std::string& placement, const std::string& reason)
{
    LogEvent(Flags, EventInterstitialFail, std::nullopt,
             Common({{PlacementString, placement}, {"fail_reason", reason}}));
}

void Analytics::OnInterstitialFinished(const std::string& placement, const std::string&)
{
    LogEvent(Flags, EventInterstitialFinished, std::nullopt, Common({{PlacementString, placement}}));
}

void Analytics::OnAdShown(int count)
{
    // Only the listed counts send an event, and the count is part of its name: if 5 is listed, a
    // count of 5 sends "ad_performed_inter_5". Other counts send nothing.
    if (std::find(AdCounts.begin(), AdCounts.end(), count) != AdCounts.end())
        LogEvent(UAFlags, engine::Format("ad_performed_inter_{0}", count));
}

void Analytics::OnInterstitialClicked(const std::string&) {}

void Analytics::OnVideoAttempt(VideoType) {}

void Analytics::OnVideoShown(VideoType type)
{
    LogEvent(Flags, EventRewardedShown, std::nullopt, Common({{PlacementString, PlacementName(type)}}));
}

void Analytics::OnVideoClicked(VideoType) {}

void Analytics::OnVideoCompleted(VideoType type, int)
{
    LogEvent(Flags, EventRewardedCompleted, std::nullopt, Common({{PlacementString, PlacementName(type)}}));
}

void Analytics::OnVideoError(VideoType type, const std::string& reason)
{
    LogEvent(Flags, EventRewardedError, std::nullopt,
             Common({{PlacementString, PlacementName(type)}, {"fail_reason", reason}}));
}

// Sends the events tied to a launch: the launch-count milestone, the first install and the first
// start on a new day. The last two change the stored game data and save it at once.
void Analytics::OnAppStart()
{
    const int launchCount = LaunchCount();
    if (std::find(Sessions.begin(), Sessions.end(), launchCount) != Sessions.end())
        LogEvent(UAFlags, engine::Format("sessions_start_{0}", launchCount));

    const auto firstInstall = GameData::IsFirstInstall();
    if (firstInstall->Value())
    {
        OnFirstInstall(Velmar::AppsflyerAnalytics::DeviceId());
        // Cleared and saved right after the event, so the next start does not send it again.
        firstInstall->SetValue(false);
        DataStoreAge::SaveData(true);
    }

    const auto lastPlayedDay = GameData::LastPlayedDayIndex();
    const int64_t today = GameData::CurrentDayIndex();
    // With day 11 stored, a start on day 12 stores 12 and sends the event, and a second start on
    // day 12 sends nothing. A clock set back to day 10 sends nothing until the stored day is
    // passed.
    if (lastPlayedDay->Value() < today)
    {
        lastPlayedDay->SetValue(today);
        DataStoreAge::SaveData(true);
        LogDay1Session();
    }
}

void Analytics::OnFirstInstall(const std::string& appsflyer_device_id)
{
    LogEvent(DefaultAdFlags, "bi_install", std::nullopt, {{"appsflyer_device_id", appsflyer_device_id}});
}

void Analytics::LogDay1Session()
{
    LogEvent(UAFlags, "day_1_session");
}

// The level argument is not sent: the number always comes from CurrentLevel. The progress client these
// calls would also report to is not registered in this build.
void Analytics::LevelStart(int)
{
    LogEvent(Flags, EventLevelStarted, std::nullopt, Common({}, false));
}

void Analytics::LevelComplete(int, int attempts, int stars, int coins)
{
    // The milestone list is compared with the number counted from 1: level index 9 is looked up as
    // 10.
    const int levelNumber = CurrentLevel() + 1;
    if (std::find(Levels.begin(), Levels.end(), levelNumber) != Levels.end())
        LogEvent(UAFlags, engine::Format("level_{0}_finished", levelNumber));
    // Level events leave out the sublevel number. The result values are appended after the common
    // parameters.
    EventData data = Common({}, false);
    data.emplace_back("attempts_count", Text(attempts));
    data.emplace_back("stars", Text(stars));
    data.emplace_back("coins_earned", Text(coins));
    LogEvent(Flags, EventLevelEnd, std::nullopt, std::move(data));
}

void Analytics::LevelFail(int, int attemps)
{
    EventData data = Common({}, false);
    data.emplace_back("attempts_count", Text(attemps));
    LogEvent(Flags, EventLevelFailed, std::nullopt, std::move(data));
}

void Analytics::StageStart(int, int stage)
{
    // The first argument is not used; StageData takes the level from CurrentLevel.
    LogEvent(Flags, EventStageStarted, std::nullopt, StageData(stage));
}

void Analytics::StageCompleted(int, int stage)
{
    LogEvent(Flags, EventStageEnded, std::nullopt, StageData(stage));
}

void Analytics::OnSkinBought(const std::string& type)
{
    LogEvent(Flags, "shop_buy_skin", std::nullopt, Common({{"type", type}}));
}

void Analytics::OnOfferPopupShown(const std::string& popup)
{
    LogEvent(Flags, "offer_show_popup", std::nullopt, Common({{"popup_name", popup}}));
}

void Analytics::OnOfferPopupSkipped(const std::string& popup)
{
    LogEvent(Flags, "offer_skip_popup", std::nullopt, Common({{"popup_name", popup}}));
}

void Analytics::OnOfferPopupAccepted(const std::string& popup)
{
    LogEvent(Flags, "offer_accept_popup", std::nullopt, Common({{"popup_name", popup}}));
}

void Analytics::OnPressGameHomeButton()
{
    LogEvent(Flags, "game_press_home");
}

void Analytics::OnShelfItemPress(int itemLevel)
{
    // Carries the item level alone, without the common parameters.
    LogEvent(Flags, "shelf_press_item", std::nullopt, {{"item_level", Text(itemLevel)}});
}

void Analytics::GdprAndCcpaAcceptedEvent()
{
    // Taken before the identifier is requested, so the event tells when the player accepted and
    // not when the answer arrived.
    EventData data{{"date_time", engine::WallClock::LocalNowText()}};
    // The callback owns a copy of the parameters, since this method may have returned by then. It
    // ignores the other two answers, so the event is sent whatever they say.
    engine::AdvertisingId::RequestAsync(
        [data](const std::string& advertisingId, bool, const std::string&) mutable
        {
            data.emplace_back("aaid", advertisingId);
            LogGdprAndCcpaAcceptEvent(std::move(data));
        });
}

void Analytics::GdprAndCcpaSettingsSavedEvent(bool isAdvertisingOn, bool isAnalyticsOn)
{
    // Each dialog type other than GDPR gets the "ccpa" name.
    const char* name =
        StoredDialogType() == GDPR::DialogType::GDPR ? "gdpr_settings_saved" : "ccpa_settings_saved";
    // Forced, because a player who has just switched analytics off would otherwise keep this very
    // event from being sent.
    LogEventForce(DefaultAdFlags, name, std::nullopt,
                  {{"source", "settings"},
                   {"advertising", isAdvertisingOn ? "on" : "off"},
                   {"analytics", isAnalyticsOn ? "on" : "off"}});
}

void Analytics::LogGdprAndCcpaAcceptEvent(EventData parameters)
{
    const char* name = StoredDialogType() == GDPR::DialogType::GDPR ? "gdpr_accepted" : "ccpa_accepted";
    LogEventForce(DefaultAdFlags, name, std::nullopt, std::move(parameters));
}

namespace
{
// Sets the "level" parameter without doubling it: an existing entry is overwritten in its place,
// otherwise one is added at the end. With id "7", {level: x, score: 3} becomes {level: 7, score:
// 3}.
Analytics::EventData WithLevel(Analytics::EventData data, const std::string& levelId)
{
    for (auto& [key, value] : data)
        if (key == "level")
        {
            value = levelId;
            return data;
        }
    data.emplace_back("level", levelId);
    return data;
}
} // namespace

// The common end of the four level methods below; the id given here wins over a "level" entry in
// the caller's data.
void Analytics::LogLevel(ClientFlags flags, const std::string& levelId, const std::string& name,
                         std::optional<float> value, EventData data)
{
    LogEvent(flags, name, value, WithLevel(std::move(data), levelId));
}

void Analytics::LogLevelStart(ClientFlags flags, const std::string& levelId, const std::string& name,
                              std::optional<float> value, EventData data)
{
    LogLevel(flags, levelId, name, value, std::move(data));
}

void Analytics::LogLevelAchieved(ClientFlags flags, const std::string& levelId, const std::string& name,
                                 std::optional<float> value, EventData data)
{
    LogLevel(flags, levelId, name, value, std::move(data));
}

void Analytics::LogLevelInterupted(ClientFlags flags, const std::string& levelId, const std::string& name,
                                   std::optional<float> value, EventData data)
{
    LogLevel(flags, levelId, name, value, std::move(data));
}

void Analytics::LogLevelFailed(ClientFlags flags, const std::string& levelId, const std::string& name,
                               std::optional<float> value, EventData data)
{
    LogLevel(flags, levelId, name, value, std::move(data));
}

// Sends the start event when there is an id and begins tracking in either case. A level still
// being tracked is reported on the console and then replaced.
void Analytics::OnLevelStarted(const std::optional<std::string>& levelId, EventData data, ClientFlags flags)
{
    State& s = S();
    Log("Analytics.OnLevelStart", levelId.value_or(""));
    if (s.trackedLevel)
        Error("Analytics.OnLevelStarted", engine::Format("Currently tracking {0}, while {1} starts",
                                                         *s.trackedLevel, levelId.value_or("")));
    if (levelId && !levelId->empty())
        LogLevelStart(flags, *levelId, EventLevelStarted, std::nullopt, std::move(data));
    // A missing id is stored as an empty text, not as no value, because the timer counts only
    // while the optional holds something.
    s.trackedLevel = levelId.value_or("");
    s.trackedLevelTime = 0.f;
}

void Analytics::OnLevelInterupted(const std::optional<std::string>& levelId, EventData data,
                                  ClientFlags flags)
{
    Log("Analytics.OnLevelInterupted", levelId.value_or(""));
    if (levelId && !levelId->empty())
        LogLevelInterupted(flags, *levelId, EventLevelInterupted, std::nullopt, std::move(data));
    // Follows the event, so tracking ends even when there was no id to send.
    EndTracking("Analytics.OnLevelInterupted", levelId);
}

void Analytics::OnLevelFailed(const std::optional<std::string>& levelId, EventData data, ClientFlags flags)
{
    Log("Analytics.OnLevelFailed", levelId.value_or(""));
    if (levelId && !levelId->empty())
        LogLevelFailed(flags, *levelId, EventLevelFailed, std::nullopt, std::move(data));
    EndTracking("Analytics.OnLevelFailed", levelId);
}

void Analytics::OnLevelPassed(const std::optional<std::string>& levelId, EventData data, ClientFlags flags)
{
    // Read before tracking ends and sent as the event's value. It grows only with the timer's
    // ticks, so it stays at 0 when Initialize did not set the timer up.
    const float playTime = S().trackedLevelTime;
    Log("Analytics.OnLevelPassed", engine::Format("{0}, play time {1}", levelId.value_or(""), playTime));
    if (levelId && !levelId->empty())
        LogLevelAchieved(flags, *levelId, EventLevelAchieved, playTime, std::move(data));
    EndTracking("Analytics.OnLevelPassed", levelId);
}

namespace
{
// The level's own progress names, when it has them (a level that is not also a progress reports none).
void LevelProgressOf(Analytics::ProgressStatus status, const Analytics::ILevel& level)
{
    // The pointer form of the cast gives null for a level that is not a progress, where the
    // reference form would throw.
    if (const auto* progress = dynamic_cast<const Analytics::IProgress*>(&level))
        Analytics::LogProgress(status, *progress, std::nullopt);
}
} // namespace

void Analytics::OnLevelStarted(const ILevel& level, EventData data, ClientFlags flags)
{
    OnLevelStarted(std::optional<std::string>(level.AnalyticsID()), std::move(data), flags);
    LevelProgressOf(ProgressStatus::Start, level);
}

void Analytics::OnLevelInterupted(const ILevel& level, EventData data, ClientFlags flags)
{
    // No progress follows here, as ProgressStatus has no value for an interrupted level.
    OnLevelInterupted(std::optional<std::string>(level.AnalyticsID()), std::move(data), flags);
}

void Analytics::OnLevelFailed(const ILevel& level, EventData data, ClientFlags flags)
{
    OnLevelFailed(std::optional<std::string>(level.AnalyticsID()), std::move(data), flags);
    LevelProgressOf(ProgressStatus::Fail, level);
}

void Analytics::OnLevelPassed(const ILevel& level, EventData data, ClientFlags flags)
{
    OnLevelPassed(std::optional<std::string>(level.AnalyticsID()), std::move(data), flags);
    LevelProgressOf(ProgressStatus::Complete, level);
}

// Goes to each registered client with no mask, readiness or consent test; a client without
// progress support inherits an empty method.
void Analytics::LogProgress(ProgressStatus status, const IProgress& progress, std::optional<int> score)
{
    for (const auto& entry : S().clients)
        Guarded("progress", *entry.client, [&] { entry.client->LogProgress(status, progress, score); });
}

void Analytics::LogEarnCurrency(const std::string& currency, float amount, const std::string& itemType,
                                const std::string& itemId, ClientFlags flags)
{
    // Only the mask is tested here. The clients inherit a method that turns the amount into an
    // "Earn" event, and an override may do otherwise.
    for (const auto& entry : S().clients)
        if (InMask(flags, entry.flag))
            Guarded("earn currency", *entry.client,
                    [&] { entry.client->LogEarnCurrency(currency, amount, itemType, itemId); });
}

void Analytics::LogSpendCurrency(const std::string& currency, float amount, const std::string& itemType,
                                 const std::string& itemId, ClientFlags flags)
{
    for (const auto& entry : S().clients)
        if (InMask(flags, entry.flag))
            Guarded("spend currency", *entry.client,
                    [&] { entry.client->LogSpendCurrency(currency, amount, itemType, itemId); });
}

void Analytics::LogCompletedRegistration(const std::string& method)
{
    LogEvent(ClientFlags::All, "Completed Registration", std::nullopt, {{"method", method}});
}

void Analytics::LogCompletedTutorial(const std::string& step)
{
    LogEvent(ClientFlags::All, "Completed Tutorial", std::nullopt, {{"step", step}});
}

void Analytics::LogUnlockAchievement(const std::string& id, const std::string& description, int stars)
{
    LogEvent(ClientFlags::All, "Unlock Achievement", std::nullopt,
             {{"achievement", id}, {"description", description}, {"stars", Text(stars)}});
}

void Analytics::SetUserId(const std::string&) {}

void Analytics::SetUserProperties(const EventData&) {}

// Compares for equality, so a combined mask finds nothing. The registry keeps ownership, and the
// pointer is valid until ResetForTests.
AbstractAnalytics* Analytics::GetClient(ClientFlags flag)
{
    for (const auto& entry : S().clients)
        if (entry.flag == flag)
            return entry.client.get();
    return nullptr;
}

// The pointers follow the registry's order and are borrowed from it; ResetForTests makes them
// dangle.
std::vector<AbstractAnalytics*> Analytics::ClientsInOrder()
{
    std::vector<AbstractAnalytics*> clients;
    for (const auto& entry : S().clients)
        clients.push_back(entry.client.get());
    return clients;
}

std::string Analytics::FlagName(ClientFlags flag)
{
    switch (flag)
    {
    case ClientFlags::Facebook:
        return "facebook";
    case ClientFlags::Firebase:
        return "firebase";
    case ClientFlags::GameAnalytics:
        return "gameanalytics";
    case ClientFlags::Tenjin:
        return "tenjin";
    case ClientFlags::Appsflyer:
        return "appsflyer";
    case ClientFlags::Amplitude:
        return "amplitude";
    case ClientFlags::Adjust:
        return "adjust";
    case ClientFlags::DevToDev:
        return "devtodev";
    case ClientFlags::AppMetrica:
        return "appmetrica";
    // A combined mask matches no single case and gets an empty name.
    default:
        return "";
    }
}

int Analytics::CurrentLevel()
{
    // A restarted level takes precedence over the saved progress. Index 0 is a real level, so only
    // a negative value means that none is restarted: with restart index 3 and saved index 10 the
    // result is 3.
    return GameData::RestartedLevelID >= 0 ? GameData::RestartedLevelID : GameData::LeveIndex()->Value();
}

int Analytics::CurrentStage()
{
    return GameData::SubLevelIndex;
}

int Analytics::LaunchCount()
{
    return Velmar::Settings::LaunchCount();
}

int64_t Analytics::Coins()
{
    return CoinsFromDouble(GameData::Money()->Value());
}

// Converts money for the "coins" parameter. The fraction is cut toward zero, so 12.9 gives 12 and
// -12.9 gives -12. NaN and values outside the 64-bit range are handled first, because casting them
// is undefined in C++.
int64_t Analytics::CoinsFromDouble(double money)
{
    if (std::isnan(money))
        return 0;
    // 2^63 as a double; anything at or above it (and below -2^63) clamps.
    constexpr double limit = 9223372036854775808.0;
    // Includes the limit itself, since 2^63 is one more than the largest int64_t.
    if (money >= limit)
        return std::numeric_limits<int64_t>::max();
    // Excludes the limit, since -2^63 is exactly the smallest int64_t and can be cast.
    if (money < -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(money);
}

std::string Analytics::PlacementName(VideoType type)
{
    // Has no default label, so a compiler can warn when an enumerator is added without a name
    // here.
    switch (type)
    {
    case VideoType::None:
        return "None";
    case VideoType::result_screen_x2_money:
        return "result_screen_x2_money";
    case VideoType::result_screen_x4_money:
        return "result_screen_x4_money";
    case VideoType::gift:
        return "gift";
    case VideoType::get_stencil:
        return "get_stencil";
    case VideoType::get_color:
        return "get_color";
    case VideoType::get_hammer:
        return "get_hammer";
    case VideoType::get_texture:
        return "get_texture";
    case VideoType::chest_plus1cell:
        return "chest_plus1cell";
    case VideoType::unlock_hammer:
        return "unlock_hammer";
    case VideoType::bonus_level:
        return "bonus_level";
    }
    // A value outside the list is sent as its number, for example "99".
    return engine::ToText(static_cast<long long>(type));
}

void Analytics::Log(std::string_view tag, std::string_view text)
{
    engine::Console::Log(engine::Format("<color=green>{0}</color>: {1}", tag, text));
}

void Analytics::Error(std::string_view tag, std::string_view text)
{
    // Goes to the ordinary console log in red, not to LogError.
    engine::Console::Log(engine::Format("<color=red>{0}</color>: {1}", tag, text));
}

// Replaces the whole state, including cached times, tracking and the start flag; stored
// preferences are not touched. An empty list brings back the default clients.
void Analytics::ResetForTests(std::vector<Registration> clients)
{
    auto fresh = std::make_unique<State>();
    fresh->clients = clients.empty() ? DefaultClients() : std::move(clients);
    // Clients first: a stand-in joins its worker, which may still report into the old state.
    std::unique_ptr<State> old = std::move(Slot());
    old->clients.clear();
    old.reset();
    // From the move above until this line the slot is empty, so nothing that runs while the old
    // clients are destroyed may call S().
    Slot() = std::move(fresh);
}
