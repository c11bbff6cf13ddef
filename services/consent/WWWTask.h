#pragma once

#include "engine/time/Routine.h"
#include "services/consent/GdprResponse.h"

#include <functional>
#include <string>

namespace GDPR
{
class IAsyncProcessor;

/// The region check: one GET of the check server, polled once per frame against a limit of scaled frame
/// time; every failure answers "gdpr" with age 16.
class WWWTask
{
  public:
    using ResponseHandler = std::function<void(const GdprResponse&)>;

    /// The processor hosts the check's routine and must outlive it.
    explicit WWWTask(IAsyncProcessor& asyncProcessor);

    /// Starts the check of url; onResponse gets exactly one answer (unless the host stops the routine).
    void WebRequest(const std::string& url, ResponseHandler onResponse);
    /// The answer of a failed or unfinished check: "gdpr", 16, "none".
    static GdprResponse FailedResponse();

    /// Not read: the age of a failed check is fixed at 16.
    int minAge = 16;
    /// Seconds of scaled frame time the check may take.
    float waitTime = 5.f;

  private:
    engine::Routine GetRegion(std::string url, ResponseHandler onResponse);

    IAsyncProcessor& asyncProcessor;
};

} // namespace GDPR
