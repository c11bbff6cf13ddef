/*
 * Holds the parts of a display that don't depend on the window system: a shared event queue, the
 * parsing of display options, and the counting and saving of frames. Backends push input into the
 * queue while polling, and Take hands it over in one batch. Present counts a frame, lets the
 * backend show it through Show, and then writes a screenshot when the count is due.
 */
#include "engine/platform/Display.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"

#include <cstdio>
#include <filesystem>

namespace engine
{
namespace
{
std::vector<DisplayEvent>& Queue()
{
    static std::vector<DisplayEvent> queue;
    return queue;
}
} // namespace

void DisplayEvents::Push(const DisplayEvent& event)
{
    Queue().push_back(event);
}

std::vector<DisplayEvent> DisplayEvents::Take()
{
    // The swap empties the queue and moves the whole batch out, so an event pushed while the
    // caller walks the result waits for the next Take.
    std::vector<DisplayEvent> out;
    out.swap(Queue());
    return out;
}

size_t DisplayEvents::Count()
{
    return Queue().size();
}
void DisplayEvents::Clear()
{
    Queue().clear();
}

// For "540x960" the split falls at index 3. Both sides are checked before either is stored, so a
// rejected size leaves width and height alone.
bool DisplayOptions::ParseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    const auto w = ParseInt(text.substr(0, x));
    const auto h = ParseInt(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 8192 || *h > 8192)
        return false;
    width = *w;
    height = *h;
    return true;
}

// True means the option belongs here, even if its value is bad; error tells the two cases apart.
// The index moves past name and value only when a value exists.
bool DisplayOptions::ParseArgument(const std::vector<std::string>& args, size_t& index, DisplayOptions& out,
                                   std::string& error)
{
    const std::string& name = args[index];
    if (name != "--size" && name != "--screenshot-dir" && name != "--screenshot-every")
        return false;
    if (index + 1 >= args.size())
    {
        error = name + " needs a value";
        return true;
    }
    const std::string& value = args[index + 1];
    index += 2;
    if (name == "--size")
    {
        if (!ParseSize(value, out.width, out.height))
            error = "--size wants WxH (1..8192 each), got " + value;
    }
    else if (name == "--screenshot-dir")
        out.screenshotDir = value;
    else
    {
        const auto n = ParseInt(value);
        if (!n || *n < 0)
            error = "--screenshot-every wants a whole number of frames >= 0, got " + value;
        else
            out.screenshotEvery = *n;
    }
    return true;
}

std::string Display::ScreenshotName(int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return name;
}

// Present raises m_frames before its own test, hence the + 1 here: with screenshotEvery at 10 and
// nine frames shown, the next one is needed.
bool Display::UsesNextFrame() const
{
    if (!IsHeadless())
        return true;
    return m_options.screenshotEvery > 0 && !m_options.screenshotDir.empty() &&
           (m_frames + 1) % m_options.screenshotEvery == 0;
}

void Display::Present(const RenderTexture& frame)
{
    ++m_frames;
    Show(frame);
    if (m_options.screenshotEvery <= 0 || m_options.screenshotDir.empty() ||
        m_frames % m_options.screenshotEvery != 0)
        return;
    std::error_code ec;
    // A failure here isn't thrown; it shows up as the failed write below.
    std::filesystem::create_directories(m_options.screenshotDir, ec);
    PngImage image;
    image.width = frame.Width();
    image.height = frame.Height();
    image.channels = 4;
    image.pixels.assign(frame.RawData(), frame.RawData() + frame.RawSize());
    // Screenshots are opaque pictures of the screen, whatever alpha the shaders left.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    const std::string path =
        (std::filesystem::path(m_options.screenshotDir) / ScreenshotName(m_frames)).string();
    if (!PngCodec::WriteFile(path, image, PngCompression::Fast))
        Console::LogError("Display: screenshot not written: " + path);
}

} // namespace engine
