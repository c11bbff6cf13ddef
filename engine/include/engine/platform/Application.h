#pragma once

#include "engine/platform/ApplicationEnvironment.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/SystemLanguage.h"

#include <string>
#include <vector>

namespace engine
{

/// How the device reaches the internet (a setting here: nothing probes the network).
enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrier,
    ReachableViaLocalArea
};

/// Static facts about the running application and the switches game code sets on it. Main thread;
/// every call is nevertheless guarded, since ad and analytics callbacks may arrive on others.
/// Until Configure is called the headless environment's facts apply.
class Application
{
  public:
    /// SetSleepTimeout value: the screen never dims.
    static constexpr int SleepTimeoutNever = -1;
    /// SetSleepTimeout value: the device's own setting decides (the default).
    static constexpr int SleepTimeoutSystem = -2;
    /// Frames per second the frame driver runs at while TargetFrameRate() is not positive.
    static constexpr int PlatformDefaultFrameRate = 60;

    /// Installs an environment's facts (start-up; ResetForTests installs TestEnvironment()). Folder
    /// overrides made by the setters are dropped.
    static void Configure(const ApplicationEnvironment& environment);

    /// Folder for the player's progress files, created on demand (a failure to create it is logged
    /// and the path still returned). The environment default unless SetPersistentDataPath set one.
    static std::string PersistentDataPath();
    /// Makes dir the persistent data folder itself, as given (the --data-dir option); empty restores
    /// the environment default.
    static void SetPersistentDataPath(const std::string& dir);
    /// Folder for throw-away files, created on demand like PersistentDataPath.
    static std::string TemporaryCachePath();
    /// Makes dir the temporary cache folder itself; empty restores the environment default.
    static void SetTemporaryCachePath(const std::string& dir);

    /// Installs the product facts the executable hands over (start-up; ResetForTests restores the
    /// defaults of ApplicationInfo).
    static void SetInfo(const ApplicationInfo& info);
    /// The product facts in force.
    static ApplicationInfo Info();
    /// The product name of the build.
    static std::string ProductName();
    /// The version name of the build ("0.1.0").
    static std::string Version();
    /// The store version code of the build.
    static int VersionCode();
    /// The application identifier of the build ("com.example.game").
    static std::string Identifier();
    /// True when the build has the game's debug switches on.
    static bool IsDebugBuild();
    /// Makes IsDebugBuild answer as a debug (1) or release (0) build; -1 goes back to the build's own
    /// setting (tests of both configurations; ResetForTests also clears it).
    static void SetDebugBuildForTests(int debug);

    /// The runtime platform.
    static RuntimePlatform Platform();
    /// Overrides the runtime platform (tests of Android-only paths).
    static void SetPlatform(RuntimePlatform platform);
    /// The device language, read from the environment at start-up.
    static engine::SystemLanguage SystemLanguage();
    /// Overrides the device language.
    static void SetSystemLanguage(engine::SystemLanguage language);
    /// How the internet is reached; ReachableViaLocalArea unless set.
    static NetworkReachability InternetReachability();
    /// Sets the reachability that InternetReachability answers.
    static void SetInternetReachability(NetworkReachability reachability);

    /// Frames per second the game asked for; -1 (the default) or any value <= 0 means
    /// PlatformDefaultFrameRate.
    static int TargetFrameRate();
    /// Sets the frames per second the frame driver aims at (read by the driver each frame).
    static void SetTargetFrameRate(int framesPerSecond);
    /// Seconds of inactivity before the screen dims, or SleepTimeoutNever / SleepTimeoutSystem (default).
    static int SleepTimeout();
    /// Sets the screen sleep time-out (no effect on this machine beyond being answered back).
    static void SetSleepTimeout(int seconds);
    /// Whether the game keeps running while not focused; false (a phone app) unless set.
    static bool RunInBackground();
    /// Sets whether the game keeps running while not focused.
    static void SetRunInBackground(bool run);
    /// Whether touches beyond the first count; true unless set.
    static bool MultiTouchEnabled();
    /// Sets whether touches beyond the first count.
    static void SetMultiTouchEnabled(bool enabled);

    /// True while the application has the input focus; true at start.
    static bool IsFocused();
    /// Records a focus change (the frame driver calls this, then forwards the change to the scenes).
    static void SetFocused(bool focused);
    /// Always true: this runtime has no editing mode in which game code runs without playing.
    static bool IsPlaying();
    /// Always false: this runtime has no editor.
    static bool IsEditor() { return false; }
    /// The application's data folder: the content folder (engine::Content::Root) as an absolute path.
    static std::string DataPath();
    /// Where the content folder is; Content::SetRoot keeps it current ("content" at start).
    static void SetContentFolder(const std::string& dir);

    /// Asks the frame driver to stop after the current frame (logged once).
    static void Quit();
    /// True once Quit has been called.
    static bool QuitRequested();

    /// Records and logs a web link the game wants opened; nothing is launched. Only http and https
    /// links (scheme in any case) are taken; an empty link or another scheme is warned about and ignored.
    static void OpenURL(const std::string& url);
    /// The links passed to OpenURL since start or the last reset, in order.
    static std::vector<std::string> OpenedUrls();

    /// Back to the start state with TestEnvironment() and the default ApplicationInfo: settings,
    /// overrides, focus, quit and links.
    static void ResetForTests();
};

} // namespace engine
