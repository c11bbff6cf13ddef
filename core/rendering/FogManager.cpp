/*
 * Copies a scene's distance-fog values from the component's fields into shader globals, on
 * creation and on every enable.
 */
#include "core/rendering/FogManager.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Shader.h"

void FogManager::OnCreate()
{
    SetParams();
}

// The globals are shared, so enabling a manager puts its values back over another's.
void FogManager::OnEnable()
{
    SetParams();
}

// A field changed afterwards needs another call to reach the shaders.
void FogManager::SetParams()
{
    engine::Shader::SetGlobalFloat("_MinFogDistance", minFogDistance);
    engine::Shader::SetGlobalFloat("_MaxFogDistance", maxFogDistance);
    engine::Shader::SetGlobalColor("_FogColor", fogColor);
    engine::Shader::SetGlobalFloat("_MaxFogPercent", maxFogPercent);
}

void FogManager::RegisterFields(engine::TypeBuilder<FogManager>& t)
{
    t.Field("minFogDistance", &FogManager::minFogDistance);
    t.Field("maxFogDistance", &FogManager::maxFogDistance);
    t.Field("fogColor", &FogManager::fogColor);
    t.Field("maxFogPercent", &FogManager::maxFogPercent);
    t.Method("SetParams", &FogManager::SetParams);
}
