#pragma once

#include "engine/object/Component.h"
#include "engine/time/Routine.h"

#include <functional>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// A screen transition: covers the screen, waits for a caller's work, uncovers it again. One at a
/// time; a second start while one runs is refused with a log line.
class TransitionOverlay : public engine::Component
{
  public:
    /// The caller's work while covered: a routine to wait for; an empty routine waits one frame.
    using YieldFn = std::function<engine::Routine()>;

    bool Transitioning() const { return m_transitioning; }

    /// Starts one transition: in, the pre-wait, the caller's wait, the post-wait, out. The waits use
    /// unscaled time when realtime. Returns the routine's handle (none when refused).
    engine::RoutineHandle Transition(YieldFn yield, float inTime, float outTime, float preWait = 0.f,
                                     float postWait = 0.f, bool realtime = false);

    static void RegisterFields(engine::TypeBuilder<TransitionOverlay>& t);

  protected:
    virtual void Setup() {}
    virtual void OnStartTransition() {}
    /// A routine that covers the screen.
    virtual engine::Routine TransitionIn(float time, bool realtime) = 0;
    /// A routine that uncovers it.
    virtual engine::Routine TransitionOut(float time, bool realtime) = 0;
    virtual void OnEndTransition() {}

  private:
    engine::Routine Run(YieldFn yield, float inTime, float outTime, float preWait, float postWait,
                        bool realtime);

    bool m_transitioning = false;
};

} // namespace TamselExtra
