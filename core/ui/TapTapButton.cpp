/*
 * Fires an event when enough taps fall within a second of the first.
 */
#include "core/ui/TapTapButton.h"

#include "core/utils/TimeUtils.h"
#include "engine/content/TypeBuilder.h"

void TapTapButton::RegisterFields(engine::TypeBuilder<TapTapButton>& t)
{
    t.Field("rate", &TapTapButton::rate);
    t.Field("onClick", &TapTapButton::onClick);
}

void TapTapButton::OnPointerClick(engine::PointerEventData&)
{
    Tap(TimeUtils::CurrentSeconds());
}

void TapTapButton::Tap(double now)
{
    if (now - stamp > 1.0)
    {
        count = 0;
        stamp = now;
    }
    ++count;
    if (count >= rate)
    {
        onClick.Invoke();
        // Zero makes the next epoch time exceed the window, so that tap starts a new series.
        stamp = 0;
    }
}
