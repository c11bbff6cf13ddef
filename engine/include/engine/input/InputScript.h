#pragma once

#include <string>
#include <string_view>

namespace engine
{

/// Replays timed pointer and key events from a text file (headless runs and tests). One event per
/// line; blank lines and lines starting with '#' are skipped:
///
///     0.50 down 270 480        pointer 0 (the mouse) goes down at (270, 480) screen pixels
///     0.60 move 300 480        it moves (held or not)
///     0.70 up 300 480          it goes up
///     1.00 key Escape          a key goes down, and up in the next frame
///     1.20 keydown a           a key goes down ...
///     1.40 keyup a             ... and up
///     2.00 down 100 100 2      a trailing number picks a finger (1, 2, ...) instead of the mouse
///     45f down 10 10           a time ending in 'f' is a frame number instead of seconds
///     30f wait Panel/Ok        wait until the scene object "Panel/Ok" (a name or a path) is active
///     0f waitgone 600f Ad      wait until no object "Ad" is active, giving up after 600 frames
///     20f quit                 the application quits (the run ends after this frame)
///
/// Times are seconds of unscaled time since the script started playing (an event is delivered in the
/// first frame whose unscaled time, as game code reads it in that frame and counted from the time when
/// the script was loaded, is at least the given time; loaded before the first frame, "0.10" at 60
/// frames per second is the seventh frame, the one whose time is 0.1) or frame numbers (frame 0 is the
/// first frame run after the script was loaded). Lines need not be sorted.
/// A wait line splits the script: it starts once its time has come and every line before it was
/// delivered, then looks at the scene at the start of each frame; the lines after it count their times
/// from the frame in which it ended (their "0f" is that frame). A wait gives up after its limit (3600
/// frames unless given) with an error line naming the line, and the script goes on, so a run that
/// stalled shows where. Between two waits lines need not be sorted.
/// Key names: Escape (also "Back"), Return, Space, Backspace, Tab, Left, Right, Up, Down, a single
/// letter or digit. Screen coordinates have the origin at the bottom left, y up. A malformed line is
/// an error line naming the file and line number and is skipped; the rest still plays.
class InputScript
{
  public:
    /// Reads a script file and makes it the one playing (replacing any other); false with an error line
    /// (and nothing playing) when the file cannot be read. Needs Input::Install for delivery.
    static bool Load(const std::string& path);
    /// The same from text; `label` names the source in error lines. False when no line is valid.
    static bool LoadFromText(std::string_view text, std::string_view label = "<script>");
    /// Stops playback and forgets the script.
    static void Stop();
    /// True while a script has events left to deliver.
    static bool IsPlaying();
    /// Number of events not yet delivered (wait lines are no events).
    static int PendingCount();
    /// True while a wait line is looking for its scene object.
    static bool IsWaiting();

    /// Input hook side: pushes the events due in the frame starting now into the display event queue.
    static void DeliverDue();
};

} // namespace engine
