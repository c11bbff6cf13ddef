/*
 * Registers both table references by name, so they can be reached through type information.
 */
#include "core/config/ConfigManager.h"

void ConfigManager::RegisterFields(engine::TypeBuilder<ConfigManager>& t)
{
    t.Field("m_progressItemsConfig", &ConfigManager::m_progressItemsConfig);
    t.Field("m_testAreasConfig", &ConfigManager::m_testAreasConfig);
}
