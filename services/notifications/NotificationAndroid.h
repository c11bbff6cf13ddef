#pragma once

#include <cstdint>
#include <string>

/// The maker's native notification plug-in, called through the phone bridge. Nothing in the game
/// calls it; the notification module schedules through the engine's service instead.
class NotificationAndroid
{
  public:
    static constexpr const char* JavaClassName = "com.kelvarn.velmar.notification.Notification";

    /// Shows a notification after seconds under code.
    static void Schedule(int32_t code, int32_t seconds, const std::string& title, const std::string& message,
                         const std::string& iconName, const std::string& largeIconName);
    /// Withdraws the notification of code.
    static void Cancel(int32_t code);
};

/// The game's thin layer over the plug-in.
class Notifications
{
  public:
    static void Register(bool forRemote) { (void)forRemote; }
    /// The low 32 bits of seconds, an empty title and the two icon names; repeat is ignored.
    static void Schedule(int32_t code, int64_t seconds, const std::string& message, bool repeat);
    static void Clear(int32_t code);
};
