#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"
#include "toolkit/helpers/RangeFloat.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Each time it is enabled: waits, raises onStart, waits again, raises onComplete.
class QuickTimer : public engine::Component
{
  public:
    enum class WaitType
    {
        EndOfFrame = 0,
        FixedUpdate = 1,
        NextFrame = 2,
        NextFrames = 3,
        Seconds = 4,
        SecondsRealtime = 5
    };

    /// After the first completed run the timer never runs again.
    bool playOnce = false;
    WaitType delayType = WaitType::Seconds;
    RangeFloat delay{0.f, 0.f};
    WaitType timerType = WaitType::Seconds;
    RangeFloat time{1.f, 1.f};
    engine::SceneEvent<> onStart;
    engine::SceneEvent<> onComplete;
    /// Set when a playOnce run completes.
    bool blocked = false;

    /// Pace of the two kinds of second waits, read every frame.
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }

    static void RegisterFields(engine::TypeBuilder<QuickTimer>& t);

  protected:
    void OnEnable() override;

  private:
    engine::Routine Run();
    engine::Routine Wait(WaitType type, float f);
    float m_timeScale = 1.f;
};

} // namespace TamselExtra
