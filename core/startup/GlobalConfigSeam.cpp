/*
 * Forwards loading and the haptics rate to installed hooks, falling back to g_tapticRate.
 */
#include "core/startup/GlobalConfigSeam.h"

namespace
{
GlobalConfigSeam::Hooks g_hooks;
float g_tapticRate = 0.5f;
} // namespace

void GlobalConfigSeam::Install(Hooks hooks)
{
    g_hooks = hooks;
}

void GlobalConfigSeam::Load()
{
    if (g_hooks.load)
        g_hooks.load();
}

float GlobalConfigSeam::TapticRate()
{
    // Getter and setter hooks are tested separately; install both together, or the rate read is
    // not the one set.
    return g_hooks.getTapticRate ? g_hooks.getTapticRate() : g_tapticRate;
}

void GlobalConfigSeam::SetTapticRate(float seconds)
{
    if (g_hooks.setTapticRate)
        g_hooks.setTapticRate(seconds);
    else
        g_tapticRate = seconds;
}

void GlobalConfigSeam::ResetForTests()
{
    g_hooks = Hooks{};
    g_tapticRate = 0.5f;
}
