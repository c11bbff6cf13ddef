#include "services/analytics/Analytics.h"

#include "core/save/DataStoreAge.h"
#include "core/settings/Settings.h"
#include "core/state/GameData.h"
#include "core/utils/Logger.h"
#include "core/utils/TimeUtils.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "services/analytics/DesktopAnalytics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

namespace
{
constexpr const char* KeyTimePlayed = "AnalyticsTimePlayed";
constexpr const char* KeyInstallTime = "AnalyticsInstallTime";

struct State
{
    std::vector<Analytics::Registration> clients;
    std::mutex lock;
    std::function<void()> callback;
    size_t reported = 0;
    std::atomic<bool> initialized{false};
    double resumeTime = 0;
    std::optional<float> timePlayed;
    std::optional<int64_t> installTime;
};

// The live registry's bits, in its order, each taken by a stand-in in this build.
std::vector<Analytics::Registration> DefaultClients()
{
    using Flags = Analytics::ClientFlags;
    std::vector<Analytics::Registration> clients;
    for (const auto& [flag, standsFor] :
         {std::pair{Flags::Facebook, "FacebookAnalytics"}, std::pair{Flags::Appsflyer, "AppsflyerAnalytics"},
          std::pair{Flags::Firebase, "FirebaseAnalytics"},
          std::pair{Flags::AppMetrica, "AppMetricaAnalytics"},
          std::pair{Flags::Amplitude, "AmplitudeAnalytics"}})
        clients.push_back({flag, std::make_unique<DesktopAnalytics>(standsFor)});
    return clients;
}

std::string DebugText(const std::string& name, const Analytics::EventData& data)
{
    std::string pairs;
    for (const auto& [key, value] : data)
        pairs += "\"" + key + "\": \"" + value + "\", ";
    if (!pairs.empty())
        pairs.resize(pairs.size() - 2);
    return name + " (" + pairs + ")";
}

// The four parameters most game events carry, after the event's own.
Analytics::EventData WithCommonParameters(Analytics::EventData data)
{
    data.emplace_back("level_number", std::to_string(Analytics::CurrentLevel() + 1));
    data.emplace_back("sublevel_number", std::to_string(Analytics::CurrentStage() + 1));
    data.emplace_back("session_id", std::to_string(Analytics::LaunchCount()));
    data.emplace_back("coins", std::to_string(Analytics::Coins()));
    return data;
}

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

// Reports go to the state that started the client, even when a test has replaced it since.
void OnClientInitialized(State& s, const std::string& name, size_t total)
{
    std::function<void()> callback;
    size_t count = 0;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        count = ++s.reported;
        if (count == total)
        {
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
    s.initialized = true;
    Analytics::Log("Analytics", "Complete Initialize!");
}
} // namespace

void Analytics::Initialize(bool update, std::function<void()> callback)
{
    State& s = S();
    if (s.initialized)
    {
        engine::Console::LogError("Analytics already initialized");
        return;
    }
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.callback = std::move(callback);
        s.reported = 0;
    }
    SaveInstallTimeIfNeeded();
    s.resumeTime = TimeUtils::CurrentSeconds();
    std::string names;
    for (size_t i = 0; i < s.clients.size(); ++i)
        names += (i ? ", " : "") + s.clients[i].client->Name();
    Log("Analytics.Initialize",
        engine::Format("Initializing with {0} clients: {1}", s.clients.size(), names));
    const size_t total = s.clients.size();
    State* state = &s;
    for (const auto& entry : s.clients)
    {
        const std::string name = entry.client->Name();
        entry.client->Initialize([state, name, total] { OnClientInitialized(*state, name, total); });
    }
    // The once-per-second update only advances a tracked level's play time, which nothing tracks yet.
    (void)update;
}

bool Analytics::IsInitialized()
{
    return S().initialized;
}

void Analytics::OnApplicationPause()
{
    State& s = S();
    if (s.resumeTime > 1.0)
    {
        const double interval = TimeUtils::CurrentSeconds() - s.resumeTime;
        SetTimePlayedSeconds(TimePlayedSeconds() + static_cast<float>(interval));
        engine::Console::Log(
            engine::Format("[Analytics] Application active for {0} seconds. Accumulative time play {1}",
                           interval, TimePlayedSeconds()));
    }
    for (const auto& entry : s.clients)
        entry.client->OnApplicationPause();
}

void Analytics::OnApplicationResume()
{
    State& s = S();
    s.resumeTime = TimeUtils::CurrentSeconds();
    for (const auto& entry : s.clients)
        entry.client->OnApplicationResume();
}

void Analytics::OnAppStart()
{
    const int launchCount = LaunchCount();
    if (std::find(Sessions.begin(), Sessions.end(), launchCount) != Sessions.end())
        LogEvent(UAFlags, engine::Format("sessions_start_{0}", launchCount));

    const auto firstInstall = GameData::IsFirstInstall();
    if (firstInstall->Value())
    {
        // No attribution SDK in this build: its device id is the empty text.
        OnFirstInstall("");
        firstInstall->SetValue(false);
        DataStoreAge::SaveData(true);
    }

    const auto lastPlayedDay = GameData::LastPlayedDayIndex();
    const int64_t today = GameData::CurrentDayIndex();
    if (lastPlayedDay->Value() < today)
    {
        lastPlayedDay->SetValue(today);
        DataStoreAge::SaveData(true);
        LogDay1Session();
    }
}

void Analytics::OnFirstInstall(const std::string& appsflyerDeviceId)
{
    LogEvent(DefaultAdFlags, "bi_install", std::nullopt, {{"appsflyer_device_id", appsflyerDeviceId}});
}

void Analytics::LogDay1Session()
{
    LogEvent(UAFlags, "day_1_session");
}

void Analytics::OnPressGameHomeButton()
{
    LogEvent(DefaultAdFlags, "game_press_home");
}

void Analytics::LogEvent(ClientFlags mask, const std::string& name, std::optional<float> value,
                         EventData data)
{
    for (const auto& entry : S().clients)
    {
        if ((static_cast<int>(mask) & static_cast<int>(entry.flag)) == 0)
            continue;
        AbstractAnalytics& client = *entry.client;
        if (!client.Ready() || !client.IsSendAnalytics())
            continue;
        Logger::LogEvent("[event_" + FlagName(entry.flag) + "] " + DebugText(name, data));
        client.LogEvent(name, value, data);
    }
}

void Analytics::OnVideoShown(Mediation::VideoHandler::Type type)
{
    LogEvent(DefaultAdFlags, "ad_rewarded_start", std::nullopt,
             WithCommonParameters({{"placement", Mediation::VideoHandler::TypeName(type)}}));
}

void Analytics::OnVideoError(Mediation::VideoHandler::Type type, const std::string& reason)
{
    LogEvent(DefaultAdFlags, "ad_rewarded_fail", std::nullopt,
             WithCommonParameters(
                 {{"placement", Mediation::VideoHandler::TypeName(type)}, {"fail_reason", reason}}));
}

void Analytics::OnSkinBought(const std::string& type)
{
    LogEvent(DefaultAdFlags, "shop_buy_skin", std::nullopt, WithCommonParameters({{"type", type}}));
}

void Analytics::OnOfferPopupShown(const std::string& popup)
{
    LogEvent(DefaultAdFlags, "offer_show_popup", std::nullopt, WithCommonParameters({{"popup_name", popup}}));
}

void Analytics::OnOfferPopupSkipped(const std::string& popup)
{
    LogEvent(DefaultAdFlags, "offer_skip_popup", std::nullopt, WithCommonParameters({{"popup_name", popup}}));
}

void Analytics::OnOfferPopupAccepted(const std::string& popup)
{
    LogEvent(DefaultAdFlags, "offer_accept_popup", std::nullopt,
             WithCommonParameters({{"popup_name", popup}}));
}

int Analytics::CurrentLevel()
{
    return GameData::RestartedLevelID >= 0 ? GameData::RestartedLevelID : GameData::LeveIndex()->Value();
}

int Analytics::CurrentStage()
{
    return GameData::SubLevelIndex;
}

int64_t Analytics::Coins()
{
    const double money = GameData::Money()->Value();
    if (std::isnan(money))
        return 0;
    constexpr double high = static_cast<double>(std::numeric_limits<int64_t>::max());
    constexpr double low = static_cast<double>(std::numeric_limits<int64_t>::min());
    if (money >= high)
        return std::numeric_limits<int64_t>::max();
    if (money <= low)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(money);
}

AbstractAnalytics* Analytics::GetClient(ClientFlags flag)
{
    for (const auto& entry : S().clients)
        if (entry.flag == flag)
            return entry.client.get();
    return nullptr;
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
    default:
        return "";
    }
}

int Analytics::LaunchCount()
{
    return Velmar::Settings::LaunchCount();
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
    S().timePlayed = seconds;
    engine::Preferences::SetFloat(KeyTimePlayed, seconds);
}

int64_t Analytics::InstallTimeTicks()
{
    State& s = S();
    if (!s.installTime)
    {
        int64_t ticks = Velmar::Settings::PrefsGetLong(KeyInstallTime, -1);
        if (ticks <= 0)
        {
            ticks = TimeUtils::CurrentTicks();
            Velmar::Settings::PrefsSetLong(KeyInstallTime, ticks);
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

void Analytics::Log(std::string_view tag, std::string_view text)
{
    engine::Console::Log(engine::Format("<color=green>{0}</color>: {1}", tag, text));
}

void Analytics::Error(std::string_view tag, std::string_view text)
{
    engine::Console::Log(engine::Format("<color=red>{0}</color>: {1}", tag, text));
}

void Analytics::ResetForTests(std::vector<Registration> clients)
{
    auto fresh = std::make_unique<State>();
    fresh->clients = clients.empty() ? DefaultClients() : std::move(clients);
    // Clients first: a stand-in joins its worker, which may still report into the old state.
    std::unique_ptr<State> old = std::move(Slot());
    old->clients.clear();
    old.reset();
    Slot() = std::move(fresh);
}
