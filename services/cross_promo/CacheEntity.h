#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Tobrin::CrossPromo::Cache
{

/// One cached video, or the placeholder of one not downloaded yet (no ETag, no path).
class CacheEntity
{
  public:
    CacheEntity() = default;
    CacheEntity(std::string entityId_, std::optional<std::string> eTag_, std::optional<std::string> filePath_)
        : entityId(std::move(entityId_)), eTag(std::move(eTag_)), filePath(std::move(filePath_))
    {
    }

    /// The video's address.
    std::string entityId;
    std::optional<std::string> eTag;
    std::optional<std::string> filePath;
};

} // namespace Tobrin::CrossPromo::Cache
