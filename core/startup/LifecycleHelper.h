#pragma once

/// Keeps the time stamp of the moment the application was last active.
class LifecycleHelper
{
  public:
    static constexpr const char* KeyLastActiveTime = "_last_active_ts_";

    /// Epoch seconds of the last pause; 0 when none was stored.
    static double LastActiveTime();
    static void SetLastActiveTime(double seconds);
    /// Seconds since LastActiveTime, or 0 when none was stored.
    static double TimeSinceLastActive();

    static void OnBoostraped() {}
    /// LastActiveTime = now.
    static void OnPaused();
    static void OnResumed() {}
    static void SaveAllData() {}
    static void ForceSave() {}
};
