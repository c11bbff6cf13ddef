#pragma once

/// The game's notification hooks; empty in this game (the notification module schedules on its own).
class NotificationHelper
{
  public:
    static void Register() {}
    static void ScheduleNotifications() {}
    static void ClearNotifications() {}
};
