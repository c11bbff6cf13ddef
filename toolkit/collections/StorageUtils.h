#pragma once

namespace TamselExtra
{

/// The persistent data folder as a whole.
class StorageUtils
{
  public:
    /// Deletes every sub-folder directly inside the persistent data folder with its content, then every
    /// file directly inside it, logging "Clear persistent: " + each full path. A link is removed itself;
    /// what it points to is never touched.
    static void ClearPersistentDataPath();
};

} // namespace TamselExtra
