#include "core/save/SaveFile.h"

#include "core/save/DataStoreAge.h"
#include "engine/platform/FileSystem.h"

#include <filesystem>

using engine::FileSystem;

std::string SaveFile::BackupPath(const std::string& path)
{
    return path + DataStoreAge::BackupSuffix;
}

std::string SaveFile::TemporaryPath(const std::string& path)
{
    return path + DataStoreAge::TemporarySuffix;
}

bool SaveFile::Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error)
{
    const std::string temporary = TemporaryPath(path);
    const std::string backup = BackupPath(path);
    std::string reason;
    if (!FileSystem::WriteFileAtomic(temporary, bytes, &reason))
    {
        error = "writing " + temporary + ": " + reason;
        return false;
    }
    const bool hadFile = FileSystem::Exists(path);
    if (hadFile)
    {
        // A stale backup is older than the file beside it.
        FileSystem::Remove(backup);
        if (!FileSystem::Rename(path, backup, &reason))
        {
            error = "moving " + path + " to " + backup + ": " + reason;
            return false;
        }
    }
    if (!FileSystem::Rename(temporary, path, &reason))
    {
        error = "moving " + temporary + " to " + path + ": " + reason;
        if (hadFile)
            FileSystem::Rename(backup, path);
        return false;
    }
    if (hadFile)
        FileSystem::Remove(backup);
    return true;
}

std::string SaveFile::Recover(const std::string& path)
{
    if (FileSystem::Exists(path))
        return std::string();
    // A kill between the moves of a replace leaves the new content whole in the temporary file, and
    // the old content, when there was one, in the backup.
    for (const std::string& from : {TemporaryPath(path), BackupPath(path)})
    {
        std::error_code ec;
        // Only a file: a folder in the way is no content of ours.
        if (std::filesystem::is_regular_file(from, ec) && FileSystem::Rename(from, path))
            return from;
    }
    return std::string();
}
