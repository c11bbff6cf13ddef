/*
 * Empties the persistent data folder but keeps the folder itself. Its entries are first sorted
 * into folders and files, then deleted folders first, and an entry that fails is logged without
 * stopping the rest.
 */
#include "toolkit/collections/StorageUtils.h"

#include "engine/core/Console.h"
#include "engine/platform/Application.h"

#include <filesystem>
#include <vector>

namespace TamselExtra
{

void StorageUtils::ClearPersistentDataPath()
{
    namespace fs = std::filesystem;
    const fs::path root = engine::Application::PersistentDataPath();
    std::error_code ec;
    // The listing is finished before the first deletion, since a directory iterator may or may not
    // notice entries removed under it.
    std::vector<fs::path> folders, files;
    for (const fs::directory_entry& e : fs::directory_iterator(root, ec))
    {
        // A link counts as a file, whatever it points to: only the link goes.
        if (e.is_directory(ec) && !e.is_symlink(ec))
            folders.push_back(e.path());
        else
            files.push_back(e.path());
    }
    // remove_all does not follow links inside the folders either.
    for (const fs::path& f : folders)
    {
        if (fs::remove_all(f, ec) == static_cast<std::uintmax_t>(-1) || ec)
            engine::Console::LogError("Clear persistent failed for " + f.generic_string() + ": " +
                                      ec.message());
        engine::Console::Log("Clear persistent: " + f.generic_string());
    }
    for (const fs::path& f : files)
    {
        // False without an error means the file was already gone, which is not a failure.
        if (!fs::remove(f, ec) && ec)
            engine::Console::LogError("Clear persistent failed for " + f.generic_string() + ": " +
                                      ec.message());
        engine::Console::Log("Clear persistent: " + f.generic_string());
    }
}

} // namespace TamselExtra
