/*
 * Binds the session timeout to its content name, so an asset can replace the built-in five
 * minutes.
 */
#include "services/notifications/NotificationConfig.h"

#include "engine/content/TypeBuilder.h"

namespace NotificationSystem::Scripts
{

void NotificationConfig::RegisterFields(engine::TypeBuilder<NotificationConfig>& t)
{
    t.Field("endSessionTimer", &NotificationConfig::endSessionTimer);
}

} // namespace NotificationSystem::Scripts
