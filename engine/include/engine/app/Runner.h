#pragma once

#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/Display.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

/// What the command line asks of a run of the game.
struct RunOptions
{
    /// No window: the virtual clock, a fixed number of frames.
    bool headless = false;
    /// A window run on the virtual clock (exactly one frame period per frame), so it plays what a
    /// headless run of the same input script plays.
    bool virtualClock = false;
    /// Frames to run before quitting (0: until the window closes; headless runs default to 300).
    int frames = 0;
    /// The persistent data folder itself (empty: the per-user default).
    std::string dataDir;
    /// The folder holding the authored content (empty: "content" next to the executable, else the
    /// installed "../share/<data folder name>/content").
    std::string contentDir;
    /// Also write the console to this file (empty: none).
    std::string logFile;
    /// A file of timed pointer and key events replayed as input (empty: none).
    std::string inputScript;
    /// Print the usage and exit.
    bool help = false;
    /// Window or headless frame size and screenshot settings (`--size`, `--screenshot-dir`,
    /// `--screenshot-every`).
    DisplayOptions display;
    /// The product facts of the executable (not from the command line): name, identifier, version,
    /// data folder name and window title.
    ApplicationInfo app;
};

/// Reads the command line; false with a message for unknown options or bad values.
bool ParseCommandLine(const std::vector<std::string>& args, RunOptions& out, std::string& error);
/// The usage text of the executable.
std::string Usage(const std::string& program);

/// Runs the game: installs options.app, sets up the platform stand-ins and content, registers types through
/// `registerTypes`, loads the first scene of the build list and steps frames until the run ends
/// (frame budget reached, quit asked for, window closed); quitting sends pause(true) first.
/// Returns the process exit code.
int Run(const RunOptions& options, const std::string& executablePath,
        const std::function<void()>& registerTypes);

} // namespace engine
