/*
 * Checks whether a URL answers by sending a HEAD request from a routine and reporting the outcome
 * to the log and an optional callback. Ping starts each check on one shared host object, which
 * Host finds or makes. The routine then waits for the request to finish without blocking the
 * caller.
 */
#include "toolkit/helpers/NetworkUtils.h"

#include "engine/math/Color.h"
#include "engine/net/WebRequest.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "toolkit/helpers/DummyBehaviour.h"
#include "toolkit/helpers/NumberFormat.h"
#include "toolkit/helpers/SuperLog.h"

#include <algorithm>
#include <memory>

namespace TamselExtra
{
namespace
{
engine::Ref<DummyBehaviour>& HostRef()
{
    static engine::Ref<DummyBehaviour> host;
    return host;
}

engine::Routine PingRoutine(std::string url, float maxTimeout, std::string pingName,
                            std::function<void(bool)> onDone)
{
    // The routine's frame owns the request, so the raw pointer captured by the wait below stays
    // valid until reset().
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Head(url);
    // Under a second the ping could not even connect on a slow network.
    const float limit = std::max(1.f, maxTimeout);
    request->SetTimeouts(limit, limit);
    request->Send();
    engine::WebRequest* raw = request.get();
    co_await engine::WaitUntil([raw] { return raw->IsDone(); });
    // A request that completes with another status, such as 204, counts as a failure.
    const bool ok = request->Result() == engine::WebRequestResult::Success && request->ResponseCode() == 200;
    request.reset();
    const std::string outcome =
        ok ? std::string("succeeded") : NumberFormat::Format("failed after {0:N2}", {maxTimeout});
    SuperLog::Log(NumberFormat::Format("Ping {0} {1}", {pingName, outcome}), nullptr, "Ping",
                  engine::Color::Yellow());
    if (onDone)
        onDone(ok);
}
} // namespace

DummyBehaviour* NetworkUtils::Host()
{
    // A null from the reference leads to a new host that replaces the stored one, so calls share a
    // single pinger.
    if (DummyBehaviour* host = HostRef().Get())
        return host;
    DummyBehaviour* host = DummyBehaviour::Create("Pinger", "pinger");
    engine::SceneObject::KeepAcrossLoads(host->GetSceneObject());
    HostRef() = host;
    return host;
}

engine::RoutineHandle NetworkUtils::Ping(std::string url, float maxTimeout, std::string pingName,
                                         std::function<void(bool)> onDone)
{
    return Host()->StartRoutine(
        PingRoutine(std::move(url), maxTimeout, std::move(pingName), std::move(onDone)));
}

} // namespace TamselExtra
