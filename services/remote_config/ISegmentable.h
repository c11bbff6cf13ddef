#pragma once

#include <optional>
#include <string>

namespace Tobrin::RemoteConfig::Segmentation
{

/// A variant tagged with the segment it is meant for ("default", "country_us").
class ISegmentable
{
  public:
    virtual ~ISegmentable() = default;
    /// The segment tag; none when the variant carries no tag.
    virtual const std::optional<std::string>& SegmentId() const = 0;
};

} // namespace Tobrin::RemoteConfig::Segmentation
