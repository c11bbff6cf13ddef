#pragma once

#include "services/cross_promo/CacheEntity.h"
#include "services/cross_promo/CacheNameConverter.h"

#include <optional>
#include <string>
#include <vector>

namespace Tobrin::CrossPromo::Cache
{

/// The video cache folder (the temporary cache folder + "/crosspromo"): file names are the encoded
/// address, "_", the encoded ETag and the address's extension. Main thread.
class CrossPromoCacheStorage
{
  public:
    static constexpr const char* cacheDirectory = "crosspromo";
    /// Longest file name written; longer ones become a stable hash of address and ETag.
    static constexpr size_t MaxFileName = 200;

    /// Creates the folder when missing.
    void Init();
    /// The folder.
    std::string Folder() const;
    /// Every well-formed file of the folder as an entity (address decoded from the name), by name.
    std::vector<CacheEntity> ListCachedEntities() const;
    /// Moves a downloaded file to its place for address and eTag; the new entity, or none (logged)
    /// when it cannot be moved.
    std::optional<CacheEntity> CacheStream(const std::string& address, const std::string& eTag,
                                           const std::string& downloadedFile);
    /// Deletes the file of address and eTag when it exists.
    void RemoveEntry(const std::string& address, const std::string& eTag);
    /// Deletes the entity's file when it has one and it exists.
    void RemoveEntry(const CacheEntity& entity);
    /// The file of address and eTag; none when the name would leave the folder.
    std::optional<std::string> GetCachedPath(const std::string& address, const std::string& eTag) const;
    /// The entity a file name stands for; none for a name not of the written form.
    std::optional<CacheEntity> GetCacheEntityFromPath(const std::string& path) const;
    /// The extension of an address: "." and what follows the last "." of its last path segment (the
    /// query and fragment excluded), when that "." is not the segment's first character.
    static std::string Extension(const std::string& address);

  private:
    CacheNameConverter m_names;
};

} // namespace Tobrin::CrossPromo::Cache
