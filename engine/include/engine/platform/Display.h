#pragma once

#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class RenderTexture;

/// Kinds of events a display reports.
enum class DisplayEventType
{
    PointerDown, ///< a finger or the left mouse button went down
    PointerMove, ///< a pointer moved (`pressed` tells whether it is down)
    PointerUp,   ///< a finger or the left mouse button went up
    KeyDown,     ///< a key went down (`key`)
    KeyUp,       ///< a key went up (`key`)
    Quit,        ///< the window was closed
    FocusLost,   ///< the window lost the input focus or was hidden
    FocusGained  ///< the window got the input focus back
};

/// Key codes of DisplayEvent::key: printable keys are their lower-case character code.
namespace DisplayKey
{
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
/// Escape; also the phone's back key.
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 0x101;
inline constexpr int Right = 0x102;
inline constexpr int Up = 0x103;
inline constexpr int Down = 0x104;
/// Keys without a code of their own.
inline constexpr int Other = 0x1FF;
} // namespace DisplayKey

/// One input or window event, in framebuffer pixels (origin bottom left, y up).
struct DisplayEvent
{
    /// What happened.
    DisplayEventType type = DisplayEventType::PointerMove;
    /// 0 for the mouse, 1 + finger index for touches.
    int pointerId = 0;
    /// Pointer position in framebuffer pixels (pointer events).
    Vector2 position;
    /// True while the pointer is down (pointer events).
    bool pressed = false;
    /// Key code (DisplayKey; key events).
    int key = 0;
};

/// The queue displays fill while polling and the input layer empties once per frame. Main thread.
class DisplayEvents
{
  public:
    /// Adds an event at the end.
    static void Push(const DisplayEvent& event);
    /// Every queued event in arrival order; the queue is empty afterwards.
    static std::vector<DisplayEvent> Take();
    /// Number of queued events.
    static size_t Count();
    /// Drops every queued event.
    static void Clear();
};

/// How to open a display; the command-line options "--size WxH", "--screenshot-dir DIR" and
/// "--screenshot-every N" fill it.
struct DisplayOptions
{
    /// Framebuffer width in pixels.
    int width = 540;
    /// Framebuffer height in pixels.
    int height = 960;
    /// Window title (the runner sets ApplicationInfo::windowTitle).
    std::string title = "Application";
    /// No window: frames are only kept (and written as screenshots when asked).
    bool headless = false;
    /// Folder for numbered PNG frames (empty: none).
    std::string screenshotDir;
    /// Write every N-th presented frame (frame numbers from 1); 0 writes none.
    int screenshotEvery = 0;

    /// Reads the option at args[index] and its value when it is one of the display options: true
    /// with index moved past the value; false (index untouched) for other options. A bad value sets
    /// `error` and returns true.
    static bool ParseArgument(const std::vector<std::string>& args, size_t& index, DisplayOptions& out,
                              std::string& error);
    /// Reads "WxH" (both 1..8192).
    static bool ParseSize(const std::string& text, int& width, int& height);
};

/// Where frames go: a desktop window (SDL2) or nowhere (headless). One small backend per environment.
class Display
{
  public:
    /// Opens a window, or a headless display when `options.headless` is set or no window can be
    /// opened (that falls back with an error line). Sets Graphics' screen size to the options' size.
    static std::unique_ptr<Display> Create(const DisplayOptions& options);
    virtual ~Display() = default;

    /// True for a display without a window.
    virtual bool IsHeadless() const = 0;
    /// Moves the environment's pending events into DisplayEvents. Closing the window pushes Quit,
    /// sends pause (Engine::SetPaused(true)) and asks the application to quit (Application::Quit).
    virtual void PollEvents() = 0;
    /// Shows a frame (window) and writes it as "frame-NNNNNN.png" when this frame number is a
    /// multiple of the screenshot interval.
    void Present(const RenderTexture& frame);
    /// False when the next Present will neither show nor write its frame (headless without a
    /// screenshot due), so the renderer may leave the screen image undrawn.
    bool UsesNextFrame() const;
    /// Frames presented so far.
    int FramesPresented() const { return m_frames; }
    /// The options the display was made with (size as opened).
    const DisplayOptions& Options() const { return m_options; }
    /// File name of a numbered frame: "frame-000030.png".
    static std::string ScreenshotName(int frame);

  protected:
    explicit Display(const DisplayOptions& options) : m_options(options) {}
    /// Backend part of Present.
    virtual void Show(const RenderTexture& frame) = 0;

    DisplayOptions m_options;

  private:
    int m_frames = 0;
};

} // namespace engine
