#pragma once

#include <functional>
#include <string>

/// Where the process-wide storages keep their files: the documents folder. Until the native bridge
/// installs its resolver, the persistent data folder stands in for it.
class StorageLocation
{
  public:
    using Resolver = std::function<std::string(const std::string& fileName)>;

    /// The full path of a file of the documents folder.
    static std::string GetDocumentPath(const std::string& fileName);
    /// Installs the resolver (null restores the stand-in).
    static void SetResolver(Resolver resolver);
};
