#pragma once

#include <functional>

namespace NotificationSystem::Scripts
{

enum class SubscriptionStatus : int
{
    Yes = 0,
    No = 1,
};

/// The module's notices; nothing in this game listens to them.
struct NotificationEvents
{
    static std::function<void(SubscriptionStatus)>& OnAccessStatusChecked();
    static std::function<void()>& OnOpenFromNotification();
};

} // namespace NotificationSystem::Scripts
