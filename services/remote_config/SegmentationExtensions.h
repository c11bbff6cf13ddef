#pragma once

#include "services/remote_config/ISegmentable.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Tobrin::RemoteConfig::Segmentation
{

/// Raised when a variant list has no variant tagged DEFAULT_SEGMENT_ID.
class SegmentationError : public std::logic_error
{
  public:
    using std::logic_error::logic_error;
};

/// The choice of one variant for the current segment.
class SegmentationExtensions
{
  public:
    static constexpr const char* DEFAULT_SEGMENT_ID = "default";

    /// The first variant tagged currentSegment, else the first tagged "default". Without a "default"
    /// variant it throws SegmentationError, even when another variant would match.
    template <typename T>
    static const T& GetSegment(const std::vector<T>& variants, const std::string& currentSegment)
    {
        static_assert(std::is_base_of_v<ISegmentable, T>);
        const T* fallback = nullptr;
        for (const T& variant : variants)
            if (variant.SegmentId() && *variant.SegmentId() == DEFAULT_SEGMENT_ID)
            {
                fallback = &variant;
                break;
            }
        if (!fallback)
            throw SegmentationError(NoDefaultMessage());
        for (const T& variant : variants)
            if (variant.SegmentId() && *variant.SegmentId() == currentSegment)
                return variant;
        return *fallback;
    }

  private:
    static std::string NoDefaultMessage();
};

} // namespace Tobrin::RemoteConfig::Segmentation
