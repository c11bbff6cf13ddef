#pragma once

#include "core/utils/Logger.h"

#include <string>
#include <utility>

/// The game's notification hooks; empty in this game (the notification module schedules on its own).
class NotificationHelper
{
  public:
    static void Register() {}
    static void ScheduleNotifications() {}
    static void ClearNotifications() {}
    static void ClearNotification(int id) { (void)id; }
    /// To the silent logger, tagged "NotificationHelper".
    template <typename... Args> static void Log(const std::string& format, Args&&... args)
    {
        Logger::Log("NotificationHelper", format, std::forward<Args>(args)...);
    }
};
