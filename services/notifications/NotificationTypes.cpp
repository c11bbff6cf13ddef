/*
 * Makes the module's enum, value types, assets and manager component known to the engine's type
 * registry under qualified text names. The names are plain strings, independent of the C++
 * identifiers, so renaming a class here does not change the name it is registered under. It is one
 * straight pass that runs no notification logic.
 */
#include "services/notifications/NotificationTypes.h"

#include "engine/content/TypeRegistry.h"
#include "services/notifications/FireTimeData.h"
#include "services/notifications/NotificationCondition.h"
#include "services/notifications/NotificationConfig.h"
#include "services/notifications/NotificationData.h"
#include "services/notifications/NotificationManager.h"

namespace services
{

void RegisterNotificationTypes()
{
    using engine::TypeRegistry;
    using namespace NotificationSystem::Scripts;
    // Pairs each enumerator with its text name. A new WeekDayType value needs a row here to be
    // registered by name. Being static, the table outlives the call.
    static constexpr std::pair<const char*, WeekDayType> days[] = {
        {"Sunday", WeekDayType::Sunday},     {"Monday", WeekDayType::Monday},
        {"Tuesday", WeekDayType::Tuesday},   {"Wednesday", WeekDayType::Wednesday},
        {"Thursday", WeekDayType::Thursday}, {"Friday", WeekDayType::Friday},
        {"Saturday", WeekDayType::Saturday}, {"AnyDay", WeekDayType::AnyDay}};
    TypeRegistry::RegisterEnum<WeekDayType>("NotificationSystem.Scripts.WeekDayType", days);
    // These two are registered without a base type, unlike the assets and the component below.
    TypeRegistry::Register<TimeData>("NotificationSystem.Scripts.TimeData");
    TypeRegistry::Register<FireTimeData>("NotificationSystem.Scripts.FireTimeData");
    // The second template argument names the base. Within the module a base is registered before
    // the types derived from it, as here with the four conditions that follow; keep that order
    // when adding one.
    TypeRegistry::Register<NotificationCondition, engine::Asset>(
        "NotificationSystem.Scripts.NotificationCondition");
    TypeRegistry::Register<FirstSessionCondition, NotificationCondition>(
        "NotificationSystem.Scripts.FirstSessionCondition");
    TypeRegistry::Register<FirstDailySessionCondition, NotificationCondition>(
        "NotificationSystem.Scripts.FirstDailySessionCondition");
    TypeRegistry::Register<DidntPlayedCondition, NotificationCondition>(
        "NotificationSystem.Scripts.DidntPlayedCondition");
    TypeRegistry::Register<NightModeCondition, NotificationCondition>(
        "NotificationSystem.Scripts.NightModeCondition");
    TypeRegistry::Register<NotificationConfig, engine::Asset>(
        "NotificationSystem.Scripts.NotificationConfig");
    // Base of the default and the formatted notification registered next.
    TypeRegistry::Register<NotificationData, engine::Asset>("NotificationSystem.Scripts.NotificationData");
    TypeRegistry::Register<DefaultNotificationData, NotificationData>(
        "NotificationSystem.Scripts.DefaultNotificationData");
    TypeRegistry::Register<DefaultFormattingLogic, engine::Asset>(
        "NotificationSystem.Scripts.DefaultFormattingLogic");
    TypeRegistry::Register<FormattedNotificationData, NotificationData>(
        "NotificationSystem.Scripts.FormattedNotificationData");
    // The one scene component among these types; the others are assets or plain values.
    TypeRegistry::Register<NotificationManager, engine::Component>(
        "NotificationSystem.Scripts.NotificationManager");
}

} // namespace services
