/*
 * Counts updates and lets a routine turn the count into a smoothed rate. OnUpdate raises
 * frameCount, while Sample reads and resets it at each interval and writes the average to the
 * text.
 */
#include "toolkit/components/FPS.h"

#include "engine/content/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "toolkit/helpers/NumberFormat.h"

namespace TamselExtra
{

void FPS::RegisterFields(engine::TypeBuilder<FPS>& t)
{
    t.Field("updateInterval", &FPS::updateInterval);
    t.Field("runningAverage", &FPS::runningAverage);
}

void FPS::OnStart()
{
    text = GetComponent<engine::Text>();
}

void FPS::OnEnable()
{
    // One sampling routine at a time: an earlier one survives a disable.
    StopRoutine(m_sampling);
    m_sampling = StartRoutine(Sample());
}

void FPS::OnUpdate()
{
    ++frameCount;
}

engine::Routine FPS::Sample()
{
    // The text is only set in OnStart, so sampling waits here until it exists.
    co_await engine::WaitUntil([this] { return static_cast<bool>(text); });
    frameCount = 0;
    fpsQueue.clear();
    // Read once per routine, so a new updateInterval counts from the next enabling.
    const float interval = updateInterval;
    float last = engine::Time::UnscaledTime();
    for (;;)
    {
        const float now = engine::Time::UnscaledTime();
        const float dt = now - last;
        // The first pass has dt 0 and only waits. Later, 12 frames in 0.2 s push a sample of 60.
        if (dt > 0.f && frameCount > 0)
        {
            fpsQueue.push_back(static_cast<float>(frameCount) / dt);
            float sum = 0.f;
            for (float f : fpsQueue)
                sum += f;
            if (engine::Text* t = text.Get())
                t->SetText(NumberFormat::ToString(sum / static_cast<float>(fpsQueue.size()), "N1"));
            while (static_cast<int>(fpsQueue.size()) > runningAverage && !fpsQueue.empty())
                fpsQueue.pop_front();
            frameCount = 0;
            last = now;
        }
        co_await engine::WaitForSecondsRealtime(interval);
    }
}

} // namespace TamselExtra
