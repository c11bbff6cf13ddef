#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Dravenstat::Base
{

/// Where the publisher's libraries send their analytics events.
class IAnalytics
{
  public:
    /// Text keys to text values, in adding order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    virtual ~IAnalytics() = default;
    virtual void Track(const std::string& eventName, const Parameters& parameters) = 0;
};

} // namespace Dravenstat::Base
