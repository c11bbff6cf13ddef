/*
 * Asks the check server for the player's region without blocking: a routine on the host polls the
 * request each frame, then passes one answer to the handler. Timeouts, request errors and
 * unreadable bodies are logged and replaced by the fixed failure answer.
 */
#include "services/consent/WWWTask.h"

#include "engine/core/Console.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Time.h"
#include "services/consent/IAsyncProcessor.h"

#include <memory>
#include <utility>

namespace GDPR
{

WWWTask::WWWTask(IAsyncProcessor& processor) : asyncProcessor(processor) {}

void WWWTask::WebRequest(const std::string& url, ResponseHandler onResponse)
{
    asyncProcessor.StartAsync(GetRegion(url, std::move(onResponse)));
}

GdprResponse WWWTask::FailedResponse()
{
    return GdprResponse("none", 16, "gdpr");
}

// Takes its arguments by value because the routine outlives the call that starts it.
engine::Routine WWWTask::GetRegion(std::string url, ResponseHandler onResponse)
{
    float elapsed = 0.f;
    const float limit = waitTime;
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
    request->Send();
    while (!request->IsDone() && elapsed < limit)
    {
        co_await engine::WaitForNextFrame();
        // With frames of 0.5 s and a limit of 5 s the loop ends after ten frames; a frame with a
        // delta of 0 does not bring the limit closer.
        elapsed += engine::Time::DeltaTime();
    }

    // Starts as the failure answer, so just a parsed body replaces it.
    GdprResponse response = FailedResponse();
    if (!request->IsDone())
        engine::Console::LogWarning("GDPR: the region check got no answer within " + std::to_string(limit) +
                                    " s");
    else if (request->Result() != engine::WebRequestResult::Success)
        engine::Console::LogWarning("GDPR: the region check failed: " + request->Error());
    else
    {
        // The parsed answer replaces the failure answer as a whole: the body {} counts as success
        // and gives an empty type and age 0, not "gdpr" and 16.
        std::string error;
        // A body that is not JSON counts as a failed check, so the start-up always gets an answer.
        if (auto parsed = GdprResponse::FromJson(request->Text(), &error))
            response = std::move(*parsed);
        else
            engine::Console::LogError("GDPR: the region answer is not a JSON object (" + error + ")");
    }
    // Released only after the text and error were read, and before the handler runs.
    request->Dispose();
    if (onResponse)
        onResponse(response);
}

} // namespace GDPR
