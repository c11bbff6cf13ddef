#pragma once

#include "engine/time/LocalDateTime.h"

namespace NotificationSystem::Scripts
{

/// The module's session statistics: counters in the preferences, the session's enter and leave times
/// in memory.
class NotificationStatistics
{
  public:
    static constexpr const char* SESSIONS_COUNT_KEY = "NS_sessions_count";
    static constexpr const char* DAILY_SESSIONS_COUNT_KEY = "NS_daily_sessions_count";
    static constexpr const char* PLAYED_GAMES_IN_SESSION = "NS_played_games_in_session";
    static constexpr const char* IS_ALLOW_STATUS_CHECKED_KEY = "NS_is_allow_status_checked";

    static int SessionsCount();
    static void SetSessionsCount(int value);
    static int DailySessionsCount();
    static void SetDailySessionsCount(int value);
    /// Nothing in this game counts games, so it stays 0.
    static int PlayedGamesInSession();
    static void SetPlayedGamesInSession(int value);

    static bool IsFirstSession() { return SessionsCount() < 2; }
    static bool IsFirstDailySession() { return DailySessionsCount() < 2; }
    static bool IsPlayerPlayingYet() { return PlayedGamesInSession() > 0; }

    static engine::LocalDateTime EnterSessionDateTime();
    static void SetEnterSessionDateTime(engine::LocalDateTime value);
    static engine::LocalDateTime LeaveSessionDateTime();
    static void SetLeaveSessionDateTime(engine::LocalDateTime value);

    /// Forgets the in-memory times (a new process, in tests).
    static void ResetForTests();
};

} // namespace NotificationSystem::Scripts
