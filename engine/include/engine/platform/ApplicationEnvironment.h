#pragma once

#include "engine/platform/SystemLanguage.h"

#include <string>

namespace engine
{

/// Where the application runs. Game code checks for Android; on this machine it is Desktop (a
/// window) or Headless (no window: scripted runs, screenshots, tests).
enum class RuntimePlatform
{
    Android,
    Desktop,
    Headless
};

/// The facts that differ per environment, supplied by one backend each (desktop, headless, test) and
/// handed to Application::Configure at start-up.
struct ApplicationEnvironment
{
    /// The runtime platform reported to game code.
    RuntimePlatform platform = RuntimePlatform::Headless;
    /// Default persistent data folder (absolute; created on first use, not here).
    std::string persistentDataPath;
    /// Default temporary cache folder (absolute; created on first use, not here).
    std::string temporaryCachePath;
    /// The device language the user set.
    SystemLanguage systemLanguage = SystemLanguage::Unknown;
};

/// Desktop backend: window runs; folders from $XDG_DATA_HOME / $XDG_CACHE_HOME (else ~/.local/share and
/// ~/.cache) plus folderName (ApplicationInfo::dataFolderName); language from LC_ALL, LC_MESSAGES or
/// LANG.
ApplicationEnvironment DesktopEnvironment(const std::string& folderName);
/// Headless backend: as the desktop one, reported as RuntimePlatform::Headless.
ApplicationEnvironment HeadlessEnvironment(const std::string& folderName);
/// Test backend: never touches the user's folders or reads the locale: folders below the system
/// temporary folder, one per process ("engine-test-<pid>/data" and ".../cache"), English, Headless.
ApplicationEnvironment TestEnvironment();

} // namespace engine
