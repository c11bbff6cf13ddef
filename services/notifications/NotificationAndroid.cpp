/*
 * Sends schedule and cancel calls to a static Java class over the native bridge. Notifications
 * supplies the fixed title and icon names and hands over to NotificationAndroid; the same code
 * must be used to schedule a notification and to cancel it.
 */
#include "services/notifications/NotificationAndroid.h"

#include "core/native/NativeBridge.h"

void NotificationAndroid::Schedule(int32_t code, int32_t seconds, const std::string& title,
                                   const std::string& message, const std::string& iconName,
                                   const std::string& largeIconName)
{
    // The values travel as a plain list, so their order is part of the contract with the Java
    // method.
    NativeBridge::Get().CallStatic(JavaClassName, "schedule",
                                   {code, seconds, title, message, iconName, largeIconName});
}

void NotificationAndroid::Cancel(int32_t code)
{
    NativeBridge::Get().CallStatic(JavaClassName, "cancel", {code});
}

void Notifications::Schedule(int32_t code, int64_t seconds, const std::string& message, bool repeat)
{
    (void)repeat;
    // For example, 4294967301 seconds (2^32 + 5) arrives as 5.
    NotificationAndroid::Schedule(code, static_cast<int32_t>(static_cast<uint32_t>(seconds & 0xFFFFFFFF)), "",
                                  message, "notification_small_icon", "notification_large");
}

void Notifications::Clear(int32_t code)
{
    NotificationAndroid::Cancel(code);
}
