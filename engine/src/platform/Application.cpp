/*
 * Holds the process-wide settings and status that the engine asks about: folders, product info,
 * platform, focus, frame rate and the quit flag. They sit in one state object behind a mutex, and
 * getters hand out copies, so a caller's value does not change under it. Folder paths prefer an
 * override over the environment and are created when asked for. Logging and folder creation happen
 * after the mutex is released, because it is not recursive. Quit and OpenURL record the request
 * for other code to read.
 */
#include "engine/platform/Application.h"

#include <filesystem>

#include "engine/core/Console.h"
#include "engine/platform/FileSystem.h"

#include <cctype>
#include <mutex>
#include <string_view>

namespace engine
{
namespace
{
// The environment comes first because State and ResetForTests build this from an environment
// alone; the other fields then take the defaults written here.
struct ApplicationState
{
    ApplicationEnvironment environment;
    ApplicationInfo info;
    std::string persistentDataOverride;
    std::string cacheOverride;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
    int targetFrameRate = -1;
    int sleepTimeout = Application::SleepTimeoutSystem;
    bool runInBackground = false;
    bool multiTouch = true;
    bool focused = true;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    int debugBuildOverride = -1; // -1: the build's own setting
};

// A function-local static is built on first use, so static initialisers in other files may call in
// early.
std::mutex& Mutex()
{
    static std::mutex mutex;
    return mutex;
}

// Callers hold Mutex() for as long as they use the returned reference.
ApplicationState& State()
{
    static ApplicationState state{HeadlessEnvironment(ApplicationInfo().dataFolderName)};
    return state;
}

// Logs outside the lock: console sinks may call back into the application.
std::string EnsureFolder(const std::string& path, const char* what)
{
    std::string error;
    if (!FileSystem::CreateDirectories(path, &error))
        Console::LogError("[Application] " + std::string(what) + " unavailable: " + error);
    // A folder that cannot be created is logged, yet its path is still returned, so callers cannot
    // tell from the result that it is unusable.
    return path;
}
} // namespace

// Drops both folder overrides, so set them after this call, not before. Product info, focus and
// the other settings keep their values.
void Application::Configure(const ApplicationEnvironment& environment)
{
    std::lock_guard lock(Mutex());
    ApplicationState& s = State();
    s.environment = environment;
    s.persistentDataOverride.clear();
    s.cacheOverride.clear();
}

std::string Application::PersistentDataPath()
{
    std::string path;
    {
        std::lock_guard lock(Mutex());
        const ApplicationState& s = State();
        // An empty override means none is set, so passing an empty text to SetPersistentDataPath
        // goes back to the environment's folder.
        path = s.persistentDataOverride.empty() ? s.environment.persistentDataPath : s.persistentDataOverride;
    }
    return EnsureFolder(path, "Persistent data folder");
}

void Application::SetPersistentDataPath(const std::string& dir)
{
    std::lock_guard lock(Mutex());
    State().persistentDataOverride = dir;
}

std::string Application::TemporaryCachePath()
{
    std::string path;
    {
        std::lock_guard lock(Mutex());
        const ApplicationState& s = State();
        path = s.cacheOverride.empty() ? s.environment.temporaryCachePath : s.cacheOverride;
    }
    return EnsureFolder(path, "Temporary cache folder");
}

void Application::SetTemporaryCachePath(const std::string& dir)
{
    std::lock_guard lock(Mutex());
    State().cacheOverride = dir;
}

void Application::SetInfo(const ApplicationInfo& info)
{
    std::lock_guard lock(Mutex());
    State().info = info;
}

// The four getters below each take their own copy through here. When several values must belong
// together, call this once, since SetInfo may run between two getters.
ApplicationInfo Application::Info()
{
    std::lock_guard lock(Mutex());
    return State().info;
}

std::string Application::ProductName()
{
    return Info().productName;
}
std::string Application::Version()
{
    return Info().version;
}
int Application::VersionCode()
{
    return Info().versionCode;
}
std::string Application::Identifier()
{
    return Info().identifier;
}
// An override of 0 or 1 wins, and -1 falls through to the product info. The inner block must end
// before Info() is called, because Info locks the same mutex.
bool Application::IsDebugBuild()
{
    {
        std::lock_guard lock(Mutex());
        if (State().debugBuildOverride >= 0)
            return State().debugBuildOverride != 0;
    }
    return Info().debugBuild;
}

void Application::SetDebugBuildForTests(int debug)
{
    std::lock_guard lock(Mutex());
    // Folds the input to three states: -5 becomes -1, 0 stays 0 and 7 becomes 1.
    State().debugBuildOverride = debug < 0 ? -1 : (debug ? 1 : 0);
}

RuntimePlatform Application::Platform()
{
    std::lock_guard lock(Mutex());
    return State().environment.platform;
}

// Edits the current environment, so a later Configure replaces the value. The same goes for
// SetSystemLanguage.
void Application::SetPlatform(RuntimePlatform platform)
{
    std::lock_guard lock(Mutex());
    State().environment.platform = platform;
}

engine::SystemLanguage Application::SystemLanguage()
{
    std::lock_guard lock(Mutex());
    return State().environment.systemLanguage;
}

void Application::SetSystemLanguage(engine::SystemLanguage language)
{
    std::lock_guard lock(Mutex());
    State().environment.systemLanguage = language;
}

NetworkReachability Application::InternetReachability()
{
    std::lock_guard lock(Mutex());
    return State().reachability;
}

void Application::SetInternetReachability(NetworkReachability reachability)
{
    std::lock_guard lock(Mutex());
    State().reachability = reachability;
}

int Application::TargetFrameRate()
{
    std::lock_guard lock(Mutex());
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    std::lock_guard lock(Mutex());
    State().targetFrameRate = framesPerSecond;
}

int Application::SleepTimeout()
{
    std::lock_guard lock(Mutex());
    return State().sleepTimeout;
}

void Application::SetSleepTimeout(int seconds)
{
    std::lock_guard lock(Mutex());
    State().sleepTimeout = seconds;
}

bool Application::RunInBackground()
{
    std::lock_guard lock(Mutex());
    return State().runInBackground;
}

void Application::SetRunInBackground(bool run)
{
    std::lock_guard lock(Mutex());
    State().runInBackground = run;
}

bool Application::MultiTouchEnabled()
{
    std::lock_guard lock(Mutex());
    return State().multiTouch;
}

void Application::SetMultiTouchEnabled(bool enabled)
{
    std::lock_guard lock(Mutex());
    State().multiTouch = enabled;
}

bool Application::IsFocused()
{
    std::lock_guard lock(Mutex());
    return State().focused;
}

void Application::SetFocused(bool focused)
{
    std::lock_guard lock(Mutex());
    State().focused = focused;
}

namespace
{
// The content folder as the content layer last set it; it sits above this one, so it tells us.
std::string& ContentFolder()
{
    // Lives outside ApplicationState, so ResetForTests leaves it as last set.
    static std::string folder = "content";
    return folder;
}
} // namespace

void Application::SetContentFolder(const std::string& dir)
{
    std::lock_guard lock(Mutex());
    ContentFolder() = dir;
}

// Works out the path on each call, so a relative folder follows the working directory: from /game,
// the default gives /game/content.
std::string Application::DataPath()
{
    std::string folder;
    {
        std::lock_guard lock(Mutex());
        folder = ContentFolder();
    }
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::absolute(folder, ec);
    // If no absolute path can be found, the folder is used as given. Normalising works on the text
    // alone: /game/bin/../content becomes /game/content.
    return (ec ? std::filesystem::path(folder) : root).lexically_normal().generic_string();
}

bool Application::IsPlaying()
{
    return true;
}

// Raises a flag for QuitRequested and returns normally. Testing and setting it under one lock
// means that, of several threads calling at once, one logs.
void Application::Quit()
{
    bool first = false;
    {
        std::lock_guard lock(Mutex());
        first = !State().quitRequested;
        State().quitRequested = true;
    }
    if (first)
        Console::Log("[Application] Quit requested");
}

bool Application::QuitRequested()
{
    std::lock_guard lock(Mutex());
    return State().quitRequested;
}

void Application::OpenURL(const std::string& url)
{
    if (url.empty())
    {
        Console::LogWarning("[Application] OpenURL called with an empty link; ignored");
        return;
    }
    // Links come from content and remote answers: only web pages may leave the game, never a scheme
    // that runs something on the device.
    const auto hasScheme = [&url](std::string_view scheme)
    {
        if (url.size() <= scheme.size())
            return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
                return false;
        return true;
    };
    if (!hasScheme("http://") && !hasScheme("https://"))
    {
        Console::LogWarning("[Application] OpenURL accepts only http and https links; ignored: " + url);
        return;
    }
    {
        std::lock_guard lock(Mutex());
        // Links are kept in call order, repeats included, and OpenedUrls returns a copy of the
        // list.
        State().openedUrls.push_back(url);
    }
    Console::Log("[Application] OpenURL " + url);
}

std::vector<std::string> Application::OpenedUrls()
{
    std::lock_guard lock(Mutex());
    return State().openedUrls;
}

void Application::ResetForTests()
{
    // Made before locking, so the call runs with the mutex free.
    const ApplicationEnvironment environment = TestEnvironment();
    std::lock_guard lock(Mutex());
    // Replacing the whole state clears overrides, links and the quit flag together, and covers
    // fields added later.
    State() = ApplicationState{environment};
}

} // namespace engine
