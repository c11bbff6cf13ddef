/*
 * Evaluates the condition once at start and raises the action with either result.
 */
#include "core/device/DeviceHandler.h"

void DeviceHandler::OnStart()
{
    action.Invoke(condition.Value());
}

void DeviceHandler::RegisterFields(engine::TypeBuilder<DeviceHandler>& t)
{
    t.Field("condition", &DeviceHandler::condition);
    t.Field("action", &DeviceHandler::action);
}
