/*
 * Runs an action once after a delay by checking the clock in an end-of-frame hook. The hook and
 * the returned Disposable share one state, and its done flag makes firing and disposal exclude
 * each other.
 */
#include "services/remote_config/UnscaledTimer.h"

#include "engine/frame/Engine.h"
#include "engine/time/Time.h"

#include <memory>

Disposable UnscaledTimer::Start(float seconds, std::function<void()> action)
{
    struct Pending
    {
        int hook = 0;
        bool done = false;
        std::function<void()> action;
    };
    auto pending = std::make_shared<Pending>();
    pending->action = std::move(action);
    const double due = engine::Time::UnscaledTimeAsDouble() + seconds;
    // Holds the state weakly: the hook's closure owns it, so disposing after the timer has gone
    // does nothing.
    const auto finish = [weak = std::weak_ptr(pending)]
    {
        if (const auto p = weak.lock(); p && !p->done)
        {
            p->done = true;
            engine::Engine::RemoveHook(p->hook);
        }
    };
    pending->hook =
        engine::Engine::AddHook(engine::FrameStage::EndOfFrame,
                                [pending = pending.get(), keep = pending, due, finish]
                                {
                                    // The walk runs on a copy of the hooks: one removed in
                                    // this frame may still be called once.
                                    if (pending->done || engine::Time::UnscaledTimeAsDouble() < due)
                                        return;
                                    // Moved to a local first, because finish removes the hook that
                                    // owns the state. The timer is thus already over when the
                                    // action runs.
                                    std::function<void()> run = std::move(pending->action);
                                    finish();
                                    if (run)
                                        run();
                                });
    return Disposable(finish);
}
