/*
 * Keeps one handler slot per notice, empty until assigned through the returned reference;
 * assigning again replaces the earlier handler.
 */
#include "services/notifications/NotificationEvents.h"

namespace NotificationSystem::Scripts
{

std::function<void(SubscriptionStatus)>& NotificationEvents::OnAccessStatusChecked()
{
    static std::function<void(SubscriptionStatus)> handler;
    return handler;
}

std::function<void()>& NotificationEvents::OnOpenFromNotification()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace NotificationSystem::Scripts
