/*
 * Switches folders and files on or off by renaming them, and finds the project folder their paths
 * start from. EnsureFolder and EnsureFile share one helper and differ in the presence test they
 * pass. File system errors are collected in error codes and end up in a note, an error line or a
 * false result.
 */
#include "core/tools/BuildToolUtils.h"

#include "core/utils/Logger.h"
#include "engine/content/Content.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
using Exists = bool (*)(const std::string&);

// For path "Ads" and exists false, wanted is "Ads~" and other is "Ads": a lone "Ads" is renamed,
// and a lone "Ads~" is left as it is. present also checks the kind, so a file at a folder's path
// counts as absent.
std::string Ensure(const std::string& path, bool exists, Exists present)
{
    const std::string hidden = path + "~";
    const std::string& wanted = exists ? path : hidden;
    const std::string& other = exists ? hidden : path;
    std::string note;
    std::error_code ec;
    if (present(wanted) && present(other))
    {
        // The copy under the wanted name wins whatever the two contain; the other is deleted with
        // its whole content.
        fs::remove_all(other, ec);
        note = engine::Format(exists ? "{0} and {1} both exist. Removing {1}"
                                     : "{0} and {1} both exist. Removing {0}",
                              path, hidden);
    }
    else if (present(wanted))
        note = wanted + " already in place!";
    else if (!present(other))
        note = engine::Format("Cannot find {0} nor {1}", path, hidden);
    else
    {
        fs::rename(other, wanted, ec);
        note = other + " => " + wanted;
    }
    if (ec)
        note += " (" + ec.message() + ")";
    Logger::Log(note);
    return note;
}
} // namespace

std::string BuildToolUtils::ProjectPath()
{
    std::error_code ec;
    // A relative root is resolved against the current directory. The normalising works on the text
    // alone and does not follow links.
    const fs::path data = fs::absolute(engine::Content::Root(), ec).lexically_normal();
    // "content/" normalises to a trailing empty part; its parent is still the content folder.
    const fs::path folder = data.has_filename() ? data : data.parent_path();
    // A root of "/game/content" or "/game/content/" gives "/game" either way.
    return folder.parent_path().string();
}

std::string BuildToolUtils::FullPath(const std::string& path)
{
    return engine::FileSystem::Join(ProjectPath(), path);
}

bool BuildToolUtils::FolderExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool BuildToolUtils::FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string BuildToolUtils::EnsureFolder(const std::string& path, bool exists)
{
    return Ensure(path, exists, &FolderExists);
}

std::string BuildToolUtils::EnsureFile(const std::string& path, bool exists)
{
    return Ensure(path, exists, &FileExists);
}

bool BuildToolUtils::RenameDir(const std::string& src, const std::string& dst)
{
    // Tested before the rename because some platforms let a rename replace an empty target folder.
    if (FolderExists(src) && FolderExists(dst))
    {
        engine::Console::LogError("Both " + src + ", " + dst + " exist");
        return false;
    }
    if (!FolderExists(src))
    {
        engine::Console::LogError(src + " not found");
        return false;
    }
    std::error_code ec;
    fs::rename(src, dst, ec);
    if (ec)
    {
        engine::Console::LogError(src + " => " + dst + ": " + ec.message());
        return false;
    }
    return true;
}
