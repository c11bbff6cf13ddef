/*
 * Counts quick taps on a button and, once enough arrive in a row, optionally deletes the stored
 * preferences and raises an event. A pointer click first has to pass the backdoorEnabled check,
 * whereas a direct call to OnClicked skips it. Both feed the instance's counter and last tap time
 * to CountTap, which keeps no state of its own.
 */
#include "toolkit/helpers/BackdoorButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"

namespace TamselExtra
{

void BackdoorButton::RegisterFields(engine::TypeBuilder<BackdoorButton>& t)
{
    t.Field("backdoorEnabled", &BackdoorButton::backdoorEnabled);
    t.Field("clicksNeeded", &BackdoorButton::clicksNeeded);
    t.Field("maxClickInterval", &BackdoorButton::maxClickInterval);
    t.Field("type", &BackdoorButton::type);
    t.Field("onClicksReached", &BackdoorButton::onClicksReached);
    t.Method("OnClicked", &BackdoorButton::OnClicked);
    t.Method("ResetClick", &BackdoorButton::ResetClick);
    t.Method("ClearPrefs", &BackdoorButton::ClearPrefs);
}

bool BackdoorButton::CountTap(int& counter, float& last, int needed, float maxInterval, float now)
{
    // The pause is tested only inside a series: with 0.3, taps at 1.0 and 1.2 count to 2, and one
    // at 1.6 starts again at 1.
    if (counter > 0 && now - last > maxInterval)
    {
        counter = 0;
        last = -1.f;
    }
    ++counter;
    last = now;
    if (counter < needed)
        return false;
    // The reset comes before the caller raises the event, so a tap made by a listener begins a new
    // series.
    counter = 0;
    last = -1.f;
    return true;
}

void BackdoorButton::OnPointerClick(engine::PointerEventData&)
{
    if (backdoorEnabled)
        OnClicked();
}

void BackdoorButton::OnClicked()
{
    if (CountTap(clickCounter, lastClick, clicksNeeded, maxClickInterval, engine::Time::TimeSinceStart()))
        OnClicksReached();
}

void BackdoorButton::ResetClick()
{
    clickCounter = 0;
    lastClick = -1.f;
}

void BackdoorButton::OnClicksReached()
{
    // Values that a listener stores during the event survive, because the deletion has already
    // run.
    if (type == Type::ClearPrefs)
        ClearPrefs();
    onClicksReached.Invoke();
}

void BackdoorButton::ClearPrefs()
{
    engine::Preferences::DeleteAll();
    engine::Console::Log("Backdoor clear prefs");
}

} // namespace TamselExtra
