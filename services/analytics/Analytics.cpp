#include "services/analytics/Analytics.h"

#include "core/settings/Settings.h"
#include "core/utils/TimeUtils.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Preferences.h"
#include "services/analytics/DesktopAnalytics.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace
{
constexpr const char* KeyTimePlayed = "AnalyticsTimePlayed";
constexpr const char* KeyInstallTime = "AnalyticsInstallTime";

struct State
{
    std::vector<std::unique_ptr<AbstractAnalytics>> clients;
    std::mutex lock;
    std::function<void()> callback;
    size_t reported = 0;
    std::atomic<bool> initialized{false};
    double resumeTime = 0;
    std::optional<float> timePlayed;
    std::optional<int64_t> installTime;
};

std::vector<std::unique_ptr<AbstractAnalytics>> DefaultClients()
{
    std::vector<std::unique_ptr<AbstractAnalytics>> clients;
    clients.push_back(std::make_unique<DesktopAnalytics>());
    return clients;
}

std::unique_ptr<State>& Slot()
{
    static std::unique_ptr<State> state = [] {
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
    Analytics::Log("Analytics.OnInitialized", engine::Format("{0} initialized ({1}/{2})", name, count, total));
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
        names += (i ? ", " : "") + s.clients[i]->Name();
    Log("Analytics.Initialize", engine::Format("Initializing with {0} clients: {1}", s.clients.size(), names));
    const size_t total = s.clients.size();
    State* state = &s;
    for (const auto& client : s.clients)
    {
        const std::string name = client->Name();
        client->Initialize([state, name, total] { OnClientInitialized(*state, name, total); });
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
        engine::Console::Log(engine::Format("[Analytics] Application active for {0} seconds. Accumulative time play {1}",
                                            interval, TimePlayedSeconds()));
    }
    for (const auto& client : s.clients)
        client->OnApplicationPause();
}

void Analytics::OnApplicationResume()
{
    State& s = S();
    s.resumeTime = TimeUtils::CurrentSeconds();
    for (const auto& client : s.clients)
        client->OnApplicationResume();
}

void Analytics::OnAppStart()
{
    // The milestones go out through the clients' send path and read the game save; both come later.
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

void Analytics::ResetForTests(std::vector<std::unique_ptr<AbstractAnalytics>> clients)
{
    auto fresh = std::make_unique<State>();
    fresh->clients = clients.empty() ? DefaultClients() : std::move(clients);
    // Clients first: a stand-in joins its worker, which may still report into the old state.
    std::unique_ptr<State> old = std::move(Slot());
    old->clients.clear();
    old.reset();
    Slot() = std::move(fresh);
}
