#pragma once

#include <cstdint>
#include <span>
#include <string>

/// Replaces a progress file so that a write failing at any point leaves the previous content readable:
/// the bytes go to path + "-tmp" (flushed), the old file moves to path + "-bak", the temporary file moves
/// to path, then the backup is deleted; each move is flushed with its folder. A reader that finds no file
/// takes back the temporary file (complete: it is flushed before anything moves) or else the backup.
class SaveFile
{
  public:
    /// Writes the bytes as described. False with the failing step in `error`; the previous content is
    /// then at path, or at path + "-bak" when the failure came between the two moves.
    static bool Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error);
    /// When nothing is at path, moves path + "-tmp" (the newer content) or else path + "-bak" there.
    /// Returns the path it took the file from; empty when it moved nothing.
    static std::string Recover(const std::string& path);
    /// The backup's path.
    static std::string BackupPath(const std::string& path);
    /// The temporary file's path.
    static std::string TemporaryPath(const std::string& path);
};
