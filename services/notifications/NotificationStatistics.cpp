/*
 * Reads and writes the session counters straight through the preferences, with no copy held here,
 * so each getter sees the latest stored value. The enter and leave times live in one structure
 * shared by the whole process and start afresh with it.
 */
#include "services/notifications/NotificationStatistics.h"

#include "services/notifications/CustomPreferences.h"

namespace NotificationSystem::Scripts
{

namespace
{
struct Times
{
    engine::LocalDateTime enter;
    engine::LocalDateTime leave;
};

// A function-local static, built on first use, so callers don't depend on the initialization order
// of other files.
Times& T()
{
    static Times times;
    return times;
}
} // namespace

int NotificationStatistics::SessionsCount()
{
    // A missing counter reads as 0. The first counted session makes it 1, and IsFirstSession
    // accepts both because it tests for less than 2.
    return CustomPreferences::GetInt(SESSIONS_COUNT_KEY, 0);
}

void NotificationStatistics::SetSessionsCount(int value)
{
    CustomPreferences::SetInt(SESSIONS_COUNT_KEY, value);
}

int NotificationStatistics::DailySessionsCount()
{
    return CustomPreferences::GetInt(DAILY_SESSIONS_COUNT_KEY, 0);
}

void NotificationStatistics::SetDailySessionsCount(int value)
{
    CustomPreferences::SetInt(DAILY_SESSIONS_COUNT_KEY, value);
}

int NotificationStatistics::PlayedGamesInSession()
{
    return CustomPreferences::GetInt(PLAYED_GAMES_IN_SESSION, 0);
}

void NotificationStatistics::SetPlayedGamesInSession(int value)
{
    CustomPreferences::SetInt(PLAYED_GAMES_IN_SESSION, value);
}

engine::LocalDateTime NotificationStatistics::EnterSessionDateTime()
{
    return T().enter;
}

void NotificationStatistics::SetEnterSessionDateTime(engine::LocalDateTime value)
{
    T().enter = value;
}

engine::LocalDateTime NotificationStatistics::LeaveSessionDateTime()
{
    return T().leave;
}

void NotificationStatistics::SetLeaveSessionDateTime(engine::LocalDateTime value)
{
    T().leave = value;
}

void NotificationStatistics::ResetForTests()
{
    T() = Times{};
}

} // namespace NotificationSystem::Scripts
