#pragma once

#include <cstdint>
#include <span>
#include <string>

/// Replaces a progress file so that a write failing at any point leaves the previous content readable:
/// the bytes go to path + "-tmp" (flushed), the old file moves to path + "-bak", the temporary file moves
/// to path, then the backup is deleted. A reader that finds only the backup takes it back.
class SaveFile
{
  public:
    /// Writes the bytes as described. False with the failing step in `error`; the previous content is
    /// then at path, or at path + "-bak" when the failure came between the two moves.
    static bool Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error);
    /// Moves path + "-bak" back to path when only the backup exists. True when it did.
    static bool RecoverBackup(const std::string& path);
    /// The backup's path.
    static std::string BackupPath(const std::string& path);
    /// The temporary file's path.
    static std::string TemporaryPath(const std::string& path);
};
