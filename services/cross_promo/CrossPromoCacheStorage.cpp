/*
 * Translates an address and ETag into a file name and back, so the folder itself is the index of
 * the cache. GetCachedPath writes the name and GetCacheEntityFromPath reads it; storing goes
 * through the first and listing through the second, so a change to the name's form must be made in
 * both. A leading "." marks a file to skip, a leading "~" a shortened name, and the first "_"
 * separates address from ETag. Init has to run before a file is moved in, because it creates the
 * folder.
 */
#include "services/cross_promo/CrossPromoCacheStorage.h"

#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Tobrin::CrossPromo::Cache
{
namespace
{
std::string HashName(const std::string& text)
{
    // FNV-1a: stable across runs and builds, which is all a file name needs.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text)
    {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits, zero-padded, and the terminator.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}
} // namespace

void CrossPromoCacheStorage::Init()
{
    // A failure is logged but not reported to the caller.
    std::string error;
    if (!engine::FileSystem::CreateDirectories(Folder(), &error))
        engine::Console::Log("CrossPromo cache folder could not be created: " + error);
}

std::string CrossPromoCacheStorage::Folder() const
{
    return engine::FileSystem::Join(engine::Application::TemporaryCachePath(), cacheDirectory);
}

std::string CrossPromoCacheStorage::Extension(const std::string& address)
{
    // Query and fragment are cut first, so their dots and slashes do not count: clip.mp4?v=1.2
    // gives ".mp4".
    std::string path = address.substr(0, address.find_first_of("?#"));
    if (const size_t scheme = path.find("://"); scheme != std::string::npos)
    {
        // Skips the host, so an address without a path has no extension instead of the host's last
        // label.
        const size_t start = path.find('/', scheme + 3);
        path = start == std::string::npos ? std::string() : path.substr(start);
    }
    const size_t slash = path.find_last_of('/');
    const std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = segment.find_last_of('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return segment.substr(dot);
}

std::optional<std::string> CrossPromoCacheStorage::GetCachedPath(const std::string& address,
                                                                 const std::string& eTag) const
{
    std::string extension = Extension(address);
    // An extension is only kept when it is a plain one; anything else could steer the name.
    const bool plain = extension.size() <= 16 &&
                       std::all_of(extension.begin() + (extension.empty() ? 0 : 1), extension.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    // The 16 characters include the dot. ".mp4" passes, while ".mp-4" is dropped and the file is
    // stored without an extension.
    if (!plain)
        extension.clear();
    std::string name = m_names.Encode(address) + "_" + m_names.Encode(eTag) + extension;
    // A shortened name has at most 1 + 16 + 1 + 16 + 16 = 50 characters. The newline in the hashed
    // text keeps address "ab" with ETag "c" apart from "a" with "bc".
    if (name.size() > MaxFileName)
        name = "~" + HashName(address + "\n" + eTag) + "_" + HashName(eTag) + extension;
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Folder()).lexically_normal();
    const fs::path file = (folder / name).lexically_normal();
    // Both paths are normalised, so the comparison also catches a name that climbs out through
    // "..".
    if (file.parent_path() != folder)
    {
        engine::Console::LogError("CrossPromo cache refused a file name outside its folder.");
        return std::nullopt;
    }
    return file.string();
}

std::optional<CacheEntity> CrossPromoCacheStorage::GetCacheEntityFromPath(const std::string& path) const
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Names with a leading dot include the part files of unfinished downloads.
    if (name.empty() || name.front() == '.')
        return std::nullopt;
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    // The split is at the first underscore, so an encoded address must not contain one.
    const size_t separator = name.find('_');
    if (separator == std::string::npos)
        return std::nullopt;
    const std::string first = name.substr(0, separator);
    const std::string second = name.substr(separator + 1);
    if (!first.empty() && first.front() == '~')
        // A shortened name: the address is not recoverable, so the entity matches no banner.
        return CacheEntity(first, second, path);
    const std::optional<std::string> address = m_names.Decode(first);
    const std::optional<std::string> eTag = m_names.Decode(second);
    // A name that does not decode is left out of the listing, so the controller neither uses nor
    // deletes that file.
    if (!address || !eTag)
        return std::nullopt;
    return CacheEntity(*address, *eTag, path);
}

std::vector<CacheEntity> CrossPromoCacheStorage::ListCachedEntities() const
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    // The error_code overloads report failures without throwing: a folder that cannot be opened
    // gives an empty list, and a failed step ends the walk with the files found so far.
    for (fs::directory_iterator it(Folder(), error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path().string());
    // Directory order differs between file systems; names give one order.
    std::sort(files.begin(), files.end());
    std::vector<CacheEntity> entities;
    for (const std::string& file : files)
        if (std::optional<CacheEntity> entity = GetCacheEntityFromPath(file))
            entities.push_back(std::move(*entity));
    return entities;
}

std::optional<CacheEntity> CrossPromoCacheStorage::CacheStream(const std::string& address,
                                                               const std::string& eTag,
                                                               const std::string& downloadedFile)
{
    const std::optional<std::string> path = GetCachedPath(address, eTag);
    if (!path)
        return std::nullopt;
    std::string error;
    // The controller's part files lie in this same folder, so the move stays within one file
    // system.
    if (!engine::FileSystem::Rename(downloadedFile, *path, &error))
    {
        engine::Console::LogError("CrossPromo cache could not store [" + address + "]: " + error);
        engine::FileSystem::Remove(downloadedFile);
        return std::nullopt;
    }
    return CacheEntity(address, eTag, *path);
}

void CrossPromoCacheStorage::RemoveEntry(const std::string& address, const std::string& eTag)
{
    if (const std::optional<std::string> path = GetCachedPath(address, eTag);
        path && engine::FileSystem::Exists(*path))
        engine::FileSystem::Remove(*path);
}

void CrossPromoCacheStorage::RemoveEntry(const CacheEntity& entity)
{
    // Uses the stored path instead of rebuilding it, because an entity listed from a shortened
    // name holds a hash where the address would be.
    if (entity.filePath && engine::FileSystem::Exists(*entity.filePath))
        engine::FileSystem::Remove(*entity.filePath);
}

} // namespace Tobrin::CrossPromo::Cache
