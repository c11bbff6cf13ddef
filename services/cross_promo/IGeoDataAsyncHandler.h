#pragma once

#include "engine/time/CompletionSource.h"
#include "services/cross_promo/IGeoData.h"

#include <memory>

namespace Dravenstat::Utils::Geolocation
{

/// Hands the one geolocation answer to any number of callers.
class IGeoDataAsyncHandler
{
  public:
    virtual ~IGeoDataAsyncHandler() = default;
    /// The parsed answer, or null when the lookup failed; completes on the main thread.
    virtual engine::Task<std::shared_ptr<const IGeoData>> RequestGeoDataAsync() = 0;
};

} // namespace Dravenstat::Utils::Geolocation
