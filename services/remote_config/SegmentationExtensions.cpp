/*
 * Builds the message for the error thrown when no variant carries the default tag.
 */
#include "services/remote_config/SegmentationExtensions.h"

namespace Tobrin::RemoteConfig::Segmentation
{

std::string SegmentationExtensions::NoDefaultMessage()
{
    return std::string("No variant is tagged \"") + DEFAULT_SEGMENT_ID + "\"";
}

} // namespace Tobrin::RemoteConfig::Segmentation
