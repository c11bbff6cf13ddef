/*
 * Binds the load mode and scene name to the type builder.
 */
#include "core/startup/SceneLoadingSettings.h"

void SceneLoadingSettings::RegisterFields(engine::TypeBuilder<SceneLoadingSettings>& t)
{
    t.Field("m_mode", &SceneLoadingSettings::m_mode);
    t.Field("m_name", &SceneLoadingSettings::m_name);
}
