#pragma once

#include "engine/time/Routine.h"
#include "engine/time/Time.h"

#include <functional>

namespace TamselExtra
{

/// A wait whose pace follows a speed factor: asked once per frame (from the frame after it began), it
/// adds the frame time times the pace and keeps waiting while the time waited before this frame's
/// addition is below the duration. Scaled frame time here; WaitForSecondsRealtimeScaled uses unscaled.
class WaitForSecondsScaled
{
  public:
    WaitForSecondsScaled(float t, std::function<float()> timeScaleGetter = nullptr)
        : duration(t), timeScaleGetter(std::move(timeScaleGetter))
    {
    }
    virtual ~WaitForSecondsScaled() = default;

    float duration = 0.f;
    std::function<float()> timeScaleGetter;
    float waitedTime = 0.f;

    /// The per-frame question.
    bool KeepWaiting()
    {
        const float w = waitedTime;
        waitedTime = w + FrameTime() * (timeScaleGetter ? timeScaleGetter() : 1.f);
        return w < duration;
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::Routine::Handle h)
    {
        const int64_t begun = engine::Time::FrameCount();
        // The temporary being awaited lives until the routine resumes, so the predicate may hold it.
        engine::WaitUntil([this, begun] { return engine::Time::FrameCount() != begun && !KeepWaiting(); })
            .await_suspend(h);
    }
    void await_resume() const noexcept {}

  protected:
    virtual float FrameTime() const { return engine::Time::DeltaTime(); }
};

/// The same wait on unscaled frame time.
class WaitForSecondsRealtimeScaled : public WaitForSecondsScaled
{
  public:
    using WaitForSecondsScaled::WaitForSecondsScaled;

  protected:
    float FrameTime() const override { return engine::Time::UnscaledDeltaTime(); }
};

} // namespace TamselExtra
