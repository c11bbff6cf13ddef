/*
 * Counts clicks on a hidden spot and fires an event once enough have come quickly. OnPointerClick
 * supplies the time and Click passes the stored count and last click time to the toolkit's rule.
 * Reaching the count may also wipe the preferences.
 */
#include "core/ui/BackdoorButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "toolkit/helpers/BackdoorButton.h"

void BackdoorButton::RegisterFields(engine::TypeBuilder<BackdoorButton>& t)
{
    t.Field("backdoorEnabled", &BackdoorButton::backdoorEnabled);
    t.Field("clicksNeeded", &BackdoorButton::clicksNeeded);
    t.Field("maxClickInterval", &BackdoorButton::maxClickInterval);
    t.Field("type", &BackdoorButton::type);
    t.Field("onClicksReached", &BackdoorButton::onClicksReached);
    t.Method("ResetClick", &BackdoorButton::ResetClick);
}

void BackdoorButton::OnPointerClick(engine::PointerEventData&)
{
    if (backdoorEnabled)
        Click(engine::Time::TimeSinceStart());
}

// The enabled flag is tested only in OnPointerClick, so a direct call counts even when disabled.
void BackdoorButton::Click(float now)
{
    // The toolkit's backdoor button holds the one tap rule.
    if (!TamselExtra::BackdoorButton::CountTap(clickCounter, lastClick, clicksNeeded, maxClickInterval, now))
        return;
    // The wipe comes before the event, so listeners already see the preferences deleted.
    if (type == Type::ClearPrefs)
    {
        engine::Preferences::DeleteAll();
        engine::Console::Log("Backdoor clear prefs");
    }
    onClicksReached.Invoke();
}

void BackdoorButton::ResetClick()
{
    clickCounter = 0;
    lastClick = -1;
}
