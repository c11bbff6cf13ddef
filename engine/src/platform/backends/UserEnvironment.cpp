/*
 * Works out the data folder, cache folder and language of a run from environment variables.
 */
#include "platform/backends/UserEnvironment.h"

#include "engine/platform/FileSystem.h"

#include <cstdlib>
#include <string>

namespace engine
{
namespace
{
std::string Variable(const char* name)
{
    // An unset variable becomes an empty string, so the callers treat unset and empty alike.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG says a relative value is invalid and must be ignored.
std::string UserFolder(const char* xdgVariable, const char* homeRelative, const std::string& folderName)
{
    // With XDG_DATA_HOME=/srv/data and the folder "game" the result is /srv/data/game. With it
    // unset and HOME=/home/u it is /home/u/.local/share/game; without HOME the base lies under
    // /tmp.
    std::string base = Variable(xdgVariable);
    if (base.empty() || base.front() != '/')
    {
        std::string home = Variable("HOME");
        if (home.empty())
            home = "/tmp";
        base = FileSystem::Join(home, homeRelative);
    }
    return FileSystem::Join(base, folderName);
}

// POSIX precedence for the message language: LC_ALL, then LC_MESSAGES, then LANG.
std::string LocaleName()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        // An empty LC_ALL does not hide a set LANG.
        std::string value = Variable(name);
        if (!value.empty())
            return value;
    }
    return std::string();
}
} // namespace

ApplicationEnvironment UserEnvironment(RuntimePlatform platform, const std::string& folderName)
{
    ApplicationEnvironment environment;
    environment.platform = platform;
    environment.persistentDataPath = UserFolder("XDG_DATA_HOME", ".local/share", folderName);
    environment.temporaryCachePath = UserFolder("XDG_CACHE_HOME", ".cache", folderName);
    environment.systemLanguage = SystemLanguageFromLocale(LocaleName());
    return environment;
}

} // namespace engine
