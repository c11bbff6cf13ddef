/*
 * Computes the screen's shape afresh on each call, but answers the tablet question from a
 * process-wide value filled by the first query.
 */
#include "core/device/Device.h"

#include "core/native/UtilsAndroid.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace
{
// Empty means not asked yet, which a plain bool could not tell apart from "phone".
std::optional<bool> g_isTablet;
}

float Device::Aspect()
{
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Orientation drops out: 1080 by 1920 and 1920 by 1080 both give 0.5625.
    return std::min(width, height) / std::max(width, height);
}

bool Device::IsTablet()
{
    if (!g_isTablet)
    {
        try
        {
            g_isTablet = UtilsAndroid::IsTablet();
        }
        catch (const std::exception& e)
        {
            // A failing bridge answers "phone" for the process rather than asking on every layout pass.
            engine::Console::LogException(e);
            g_isTablet = false;
        }
        engine::Console::Log(
            engine::Format("Device Detected: IsTablet ? {0}", *g_isTablet ? "True" : "False"));
    }
    return *g_isTablet;
}

void Device::ResetForTests()
{
    // The next IsTablet call asks the bridge and logs again.
    g_isTablet.reset();
}
