#pragma once

namespace services
{
/// Registers the notification module's content types.
void RegisterNotificationTypes();
} // namespace services
