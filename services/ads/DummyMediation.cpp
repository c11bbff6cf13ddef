/*
 * Runs the base set-up without the callback and leaves the callback to a 2-second delay on the
 * executor; with no executor it reports an error and drops it.
 */
#include "services/ads/DummyMediation.h"

#include "core/threading/Executor.h"

void DummyMediation::Initialize(std::function<void()> callback, bool supportInterstitial, bool supportBanner)
{
    AbstractMediation::Initialize(nullptr, supportInterstitial, supportBanner);
    Executor* executor = Executor::Instance();
    if (!executor)
    {
        Error("Initialize", "No executor to wait on");
        return;
    }
    executor->Delay(2.f, std::move(callback), false);
}
