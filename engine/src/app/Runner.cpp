/*
 * Turns command-line arguments into run options and drives one whole run of the engine, from
 * opening the console log to the final module reset. ParseCommandLine fills a RunOptions, and Run
 * then sets up the environment, display, clock, audio and content in that order, because several
 * later steps read what earlier ones settled. The first scene of the build list is loaded before
 * the loop, which polls the display and steps the engine once per frame. Run returns 0 after a
 * normal quit and 1 when there was no scene it could start.
 */
#include "engine/app/Runner.h"

#include "engine/app/Modules.h"
#include "engine/audio/Audio.h"
#include "engine/content/Content.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/frame/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/net/WebRequest.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationEnvironment.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace engine
{
namespace
{
constexpr int DefaultHeadlessFrames = 900;

// Leaves i on the value, so the caller's loop increment moves to the next option. A missing or
// empty value sets error and leaves both i and out unchanged.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& out, std::string& error)
{
    if (i + 1 >= args.size() || args[i + 1].empty())
    {
        error = args[i] + " needs a value";
        return false;
    }
    out = args[++i];
    return true;
}

// Tries the explicit option first, without checking that it exists, then two folders located from
// the executable, and last the relative path "content". For /opt/x/bin/game the first of the two
// is /opt/x/bin/content and the second lies under /opt/x/share. The error_code overloads make a
// failed lookup count as "not found" instead of throwing.
std::string FindContentDir(const RunOptions& options, const std::string& executablePath)
{
    namespace fs = std::filesystem;
    if (!options.contentDir.empty())
        return options.contentDir;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
    fs::path beside = exe.parent_path() / "content";
    if (fs::is_directory(beside, ec))
        return beside.string();
    // An installed executable: <prefix>/bin/<exe> with its content in <prefix>/share/<data folder>.
    fs::path installed = exe.parent_path().parent_path() / "share" / options.app.dataFolderName / "content";
    if (fs::is_directory(installed, ec))
        return installed.string();
    return "content";
}
} // namespace

// Stops at the first bad argument and returns false with error set; options parsed before it stay
// in out. The error text must be empty on entry, because the display branch reads a non-empty one
// as failure.
bool ParseCommandLine(const std::vector<std::string>& args, RunOptions& out, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        std::string value;
        // A copy of the index, so an argument that isn't a display option leaves i alone for the
        // branches below. For --size at index 2, next comes back as 4 and i becomes 3, which the
        // loop raises to 4.
        size_t next = i;
        if (DisplayOptions::ParseArgument(args, next, out.display, error))
        {
            if (!error.empty())
                return false;
            i = next - 1; // the loop steps past the option's value
            continue;
        }
        if (a == "--headless")
            out.headless = true;
        else if (a == "--virtual-clock")
            out.virtualClock = true;
        else if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--frames")
        {
            if (!TakeValue(args, i, value, error))
                return false;
            auto n = ParseInt(value);
            if (!n || *n < 0)
            {
                error = "--frames needs a whole number of 0 or more, got \"" + value + "\"";
                return false;
            }
            out.frames = *n;
        }
        else if (a == "--data-dir")
        {
            if (!TakeValue(args, i, out.dataDir, error))
                return false;
        }
        else if (a == "--content-dir")
        {
            if (!TakeValue(args, i, out.contentDir, error))
                return false;
        }
        else if (a == "--input-script")
        {
            if (!TakeValue(args, i, out.inputScript, error))
                return false;
        }
        else if (a == "--log-file")
        {
            if (!TakeValue(args, i, out.logFile, error))
                return false;
        }
        else
        {
            error = "Unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

std::string Usage(const std::string& program)
{
    return "Usage: " + program +
           " [options]\n"
           "  --headless           run without a window on the virtual clock\n"
           "  --virtual-clock      a window run on the virtual clock, frame for frame as headless\n"
           "  --frames N           run N frames, then quit (headless default: 900)\n"
           "  --data-dir DIR       use DIR itself as the persistent data folder\n"
           "  --content-dir DIR    read the authored content from DIR\n"
           "  --log-file FILE      also write the console to FILE\n"
           "  --input-script FILE  replay timed pointer and key events from FILE\n"
           "  --size WxH           frame size in pixels (default 540x960, portrait)\n"
           "  --screenshot-dir DIR write numbered PNG frames into DIR\n"
           "  --screenshot-every N write every N-th frame (with --screenshot-dir)\n"
           "  --help               show this text\n";
}

int Run(const RunOptions& options, const std::string& executablePath,
        const std::function<void()>& registerTypes)
{
    if (!options.logFile.empty() && !Console::SetLogFile(options.logFile))
        Console::LogError("Can't open the log file " + options.logFile);
    const std::string& folder = options.app.dataFolderName;
    Application::Configure(options.headless ? HeadlessEnvironment(folder) : DesktopEnvironment(folder));
    Application::SetInfo(options.app);
    if (!options.dataDir.empty())
        Application::SetPersistentDataPath(options.dataDir);
    // The data path must be final by now: Configure sets the environment, --data-dir may replace
    // its path, and preferences are read from the result.
    Preferences::Load(Application::PersistentDataPath());
    DisplayOptions displayOptions = options.display;
    displayOptions.headless = options.headless;
    displayOptions.title = options.app.windowTitle;
    std::unique_ptr<Display> display = Display::Create(displayOptions);
    // Asks the display rather than the option, because Create falls back to a headless display
    // when no window opens.
    Time::UseVirtualClock(display->IsHeadless() || options.virtualClock);
    // Scripted runs must not depend on how fast the network answers compared with the frames.
    WebRequests::SetWaitEachFrame(Time::IsVirtualClock());
    // Graphics gets a bare pointer; the local unique_ptr keeps ownership until Run returns.
    Graphics::InstallRenderer(display.get());
    UiSystem::Install();
    if (!options.inputScript.empty() && !InputScript::Load(options.inputScript))
        Console::LogError("The input script " + options.inputScript + " was not loaded");
    Audio::Initialize(!display->IsHeadless());

    const std::string contentDir = FindContentDir(options, executablePath);
    Content::SetRoot(contentDir);
    RegisterEngineTypes();
    if (registerTypes)
        registerTypes();
    if (!Content::LoadBuildList() || SceneManager::BuildList().empty())
    {
        Console::LogError("No scenes to run: the build list of " + contentDir + " is missing or empty");
        return 1;
    }
    Content::InstallSceneBuilder();
    SceneManager::AddSceneLoaded([](Scene& scene) { Console::Log("Scene " + scene.Name() + " loaded"); });
    const std::string first = SceneManager::BuildList().front();
    Console::Log("Loading scene " + first);
    if (!SceneManager::LoadSceneNow(first))
    {
        // Without its first scene the game has nothing to run; empty frames would only hide that.
        Console::LogError("Scene " + first + " did not load completely; quitting");
        Engine::Shutdown();
        ResetModules();
        return 1;
    }

    const bool headless = display->IsHeadless();
    // Zero frames counts as unset: a headless run then takes 900 frames, and a window run gets 0,
    // which the loop reads as no limit.
    const int frames = options.frames > 0 ? options.frames : (headless ? DefaultHeadlessFrames : 0);
    if (!options.display.screenshotDir.empty())
        Console::Log("Screenshots go to " + options.display.screenshotDir);
    for (int frame = 0; frames == 0 || frame < frames; ++frame)
    {
        const auto frameStart = std::chrono::steady_clock::now();
        // Polled before the step, so input waiting at the start of the frame is already queued
        // when the step runs.
        display->PollEvents();
        Engine::Step();
        if (Application::QuitRequested())
            break;
        if (!headless)
        {
            // Hold the window run to the target rate instead of spinning a core.
            const int fps = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : 60;
            // Counts from the start of the frame, so work time is included: at 60 fps the deadline
            // is 16666 microseconds, and a 10 ms step leaves about 6.7 ms of sleep. A deadline
            // already past returns at once.
            std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / fps));
        }
    }
    Console::Log("Quitting after " + ToText(static_cast<long long>(Time::FrameCount())) + " frames");
    Engine::Shutdown();
    // Saved after the shutdown, so values set while objects are torn down can still reach the
    // file.
    Preferences::Save();
    // Module state that outlives scenes goes last, after every object that used it.
    ResetModules();
    return 0;
}

} // namespace engine
