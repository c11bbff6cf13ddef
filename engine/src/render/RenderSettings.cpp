/*
 * Keeps a single process-wide fog switch, on at start and again after Reset.
 */
#include "engine/render/RenderSettings.h"

namespace engine
{

namespace
{
bool g_fog = true;
}

bool RenderSettings::Fog()
{
    return g_fog;
}

void RenderSettings::SetFog(bool enabled)
{
    g_fog = enabled;
}

void RenderSettings::Reset()
{
    g_fog = true;
}

} // namespace engine
