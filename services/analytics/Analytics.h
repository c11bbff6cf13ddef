#pragma once

#include "services/analytics/AbstractAnalytics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// The static analytics facade: start-up of the clients, play time and install time bookkeeping, and
/// pause and resume forwarding.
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

    /// Starts every client; callback runs once, on the reporting client's thread, when the last one
    /// has reported. A second call once initialised only writes an error line.
    static void Initialize(bool update, std::function<void()> callback);
    /// True once every client has reported.
    static bool IsInitialized();
    /// Adds the time since the last resume to the play time and tells every client.
    static void OnApplicationPause();
    /// Records the resume time and tells every client.
    static void OnApplicationResume();
    /// The start milestones, once the launcher has finished loading.
    static void OnAppStart();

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

    /// A fresh facade with the given clients (the desktop stand-in when none are given).
    static void ResetForTests(std::vector<std::unique_ptr<AbstractAnalytics>> clients = {});
};
