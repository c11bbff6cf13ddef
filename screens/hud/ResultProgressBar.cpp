/*
 * Shows a fill value on a bar and its star, at once or gradually. LerpPercentTo stores the limit,
 * shows the start value and launches IELerp, which calls SetPercent frame by frame; currentPercent
 * carries the shown value between them.
 */
#include "screens/hud/ResultProgressBar.h"

#include "engine/math/MathUtil.h"
#include "engine/time/Time.h"

#include <cmath>

void ResultProgressBar::SetText(const std::string& s)
{
    if (engine::Text* label = text.Get())
        label->SetText(s);
}

void ResultProgressBar::SetPercent(float percent)
{
    // With maxPercent 0.8, a value of 0.8 shows as 0.8, but 0.81 shows as 1 and lights the star.
    const float shown = percent > maxPercent ? 1.f : percent;
    if (UIProgressBar* bar = progressBar.Get())
        bar->SetPercent(shown);
    if (AStarView* star = starView.Get())
        star->SetOn(shown >= 1.f);
    currentPercent = shown;
}

void ResultProgressBar::LerpPercentTo(float p0, float percent, float max, float time,
                                      std::function<void()> callBack)
{
    // The limit must be set before SetPercent, which reads it.
    maxPercent = max;
    SetPercent(p0);
    StartRoutine(IELerp(percent, time, std::move(callBack)));
}

engine::Routine ResultProgressBar::IELerp(float percent, float time, std::function<void()> callBack)
{
    const float start = currentPercent;
    float previous = currentPercent;
    // A time of zero or less skips the loop, and with it the division by time.
    for (float t = 0.f; t < time; t += engine::Time::DeltaTime())
    {
        SetPercent(start + (percent - start) * (t / time));
        // The change is measured against the previous frame: filling 0.2 in one second at 60
        // frames a second moves about 0.0033 a frame and raises no event.
        if (std::fabs(currentPercent - previous) > 0.005f && OnIncreaseupdated.ListenerCount() > 0)
            OnIncreaseupdated.Invoke(anchor.Get() ? anchor.Get()->Position() : GetTransform()->Position());
        previous = currentPercent;
        co_await engine::WaitForNextFrame{};
    }
    // The loop stops before t reaches time exactly, so the target itself is written here.
    SetPercent(percent);
    if (callBack)
        callBack();
}

void ResultProgressBar::ClearEvent()
{
    OnIncreaseupdated.RemoveAllListeners();
}

void ResultProgressBar::RegisterFields(engine::TypeBuilder<ResultProgressBar>& t)
{
    t.Field("text", &ResultProgressBar::text);
    t.Field("progressBar", &ResultProgressBar::progressBar);
    t.Field("anchor", &ResultProgressBar::anchor);
    t.Field("starView", &ResultProgressBar::starView);
    t.Field("currentPercent", &ResultProgressBar::currentPercent);
    t.Field("maxPercent", &ResultProgressBar::maxPercent);
}
