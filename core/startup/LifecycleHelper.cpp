/*
 * Stores the time of each pause in the preferences and measures absence from it.
 */
#include "core/startup/LifecycleHelper.h"

#include "core/settings/Settings.h"
#include "core/utils/TimeUtils.h"

double LifecycleHelper::LastActiveTime()
{
    return Velmar::Settings::PrefsGetDouble(KeyLastActiveTime, 0.0);
}

void LifecycleHelper::SetLastActiveTime(double seconds)
{
    Velmar::Settings::PrefsSetDouble(KeyLastActiveTime, seconds);
}

double LifecycleHelper::TimeSinceLastActive()
{
    const double last = LastActiveTime();
    // Zero means no stamp; a stamp of 1000 read at 1060 gives 60.
    return last > 0 ? TimeUtils::CurrentSeconds() - last : 0.0;
}

void LifecycleHelper::OnPaused()
{
    SetLastActiveTime(TimeUtils::CurrentSeconds());
}
