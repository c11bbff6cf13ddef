/*
 * Shows frames in an SDL2 window and turns SDL events into the engine's display events. Open
 * builds the window, renderer and streaming texture in turn and gives back null if a step fails.
 * PollEvents drains SDL's queue and pushes translated events to DisplayEvents, with positions in
 * frame pixels measured from the bottom left. Show uploads a frame into the texture and lets SDL
 * scale it into the window. Both rely on m_options holding the current frame size, which Show
 * updates when the frame changes.
 */
#include "SdlDisplay.h"

#include "engine/core/Console.h"
#include "engine/frame/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderTexture.h"

#include "platform/LibSdl.h"

#include <cstring>
#include <vector>

namespace engine
{
struct SdlDisplay::Impl
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<uint8_t> flipped;
    // Kept between events, because pointer moves report it as their pressed state.
    bool mouseDown = false;
};

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const DisplayOptions& options)
{
    std::string why;
    if (!LibSdl::Get(&why))
    {
        Console::LogError("Display: no window (" + why + ")");
        return nullptr;
    }
    // Touches come as touch events; the copies SDL would make as mouse events would double them.
    Sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Sdl().SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        Console::LogError(std::string("Display: no window (") + Sdl().SDL_GetError() + ")");
        return nullptr;
    }
    // Built only after the subsystems have started, since its destructor quits them; the earlier
    // returns have nothing to undo. The constructor is private, so make_unique can't be used.
    std::unique_ptr<SdlDisplay> d(new SdlDisplay(options));
    d->m_impl = std::make_unique<Impl>();
    Impl& m = *d->m_impl;
    m.window = Sdl().SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Each object is made only if the one before it exists, so the single texture check below
    // covers all three.
    if (m.window)
        m.renderer = Sdl().SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    if (m.renderer)
        m.texture = Sdl().SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                                            options.width, options.height);
    if (!m.texture)
    {
        Console::LogError(std::string("Display: window not created (") + Sdl().SDL_GetError() + ")");
        return nullptr; // the destructor closes what was opened
    }
    Sdl().SDL_RenderSetLogicalSize(m.renderer, options.width, options.height);
    return d;
}

SdlDisplay::SdlDisplay(const DisplayOptions& options) : Display(options) {}

SdlDisplay::~SdlDisplay()
{
    if (m_impl)
    {
        // The texture goes before its renderer, which frees its remaining textures when destroyed,
        // and the renderer goes before its window.
        if (m_impl->texture)
            Sdl().SDL_DestroyTexture(m_impl->texture);
        if (m_impl->renderer)
            Sdl().SDL_DestroyRenderer(m_impl->renderer);
        if (m_impl->window)
            Sdl().SDL_DestroyWindow(m_impl->window);
    }
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace
{
// Key codes 1 to 127 pass through, so SDLK_a gives 97; codes outside that range without a case,
// such as the function keys, become Other. The system back key acts as Escape.
int KeyCode(SDL_Keycode k)
{
    switch (k)
    {
    case SDLK_LEFT:
        return DisplayKey::Left;
    case SDLK_RIGHT:
        return DisplayKey::Right;
    case SDLK_UP:
        return DisplayKey::Up;
    case SDLK_DOWN:
        return DisplayKey::Down;
    case SDLK_AC_BACK:
        return DisplayKey::Escape;
    default:
        return k > 0 && k < 128 ? static_cast<int>(k) : DisplayKey::Other;
    }
}
} // namespace

void SdlDisplay::PollEvents()
{
    Impl& m = *m_impl;
    const float h = static_cast<float>(m_options.height);
    // Touch positions are relative to the window; map them through the letterboxed viewport.
    auto touchToFrame = [&](float nx, float ny)
    {
        int ww = 1, wh = 1;
        Sdl().SDL_GetWindowSize(m.window, &ww, &wh);
        SDL_Rect vp;
        Sdl().SDL_RenderGetViewport(m.renderer, &vp);
        float sx = 1.f, sy = 1.f;
        Sdl().SDL_RenderGetScale(m.renderer, &sx, &sy);
        // The viewport offset is in scaled units, so the division comes first. A 540x960 frame in
        // a 1200x960 window at one pixel per unit has scale 1 and an offset of 330, so nx 0.5
        // gives 600 - 330 = 270. A touch on the left bar comes out negative, as nothing clamps it.
        const float lx = (nx * ww) / sx - vp.x;
        const float ly = (ny * wh) / sy - vp.y;
        return Vector2(lx, h - ly);
    };
    SDL_Event e;
    while (Sdl().SDL_PollEvent(&e))
    {
        DisplayEvent out;
        switch (e.type)
        {
        case SDL_QUIT:
            out.type = DisplayEventType::Quit;
            DisplayEvents::Push(out);
            Engine::SetPaused(true);
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            // Hiding the window counts as losing focus. The break in the last branch leaves the
            // switch, so other window events push nothing.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                out.type = DisplayEventType::FocusLost;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                out.type = DisplayEventType::FocusGained;
            else
                break;
            DisplayEvents::Push(out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
                break;
            m.mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            out.type = m.mouseDown ? DisplayEventType::PointerDown : DisplayEventType::PointerUp;
            // With a logical size set, SDL reports mouse positions in framebuffer pixels (y down).
            out.position = {static_cast<float>(e.button.x) + 0.5f, h - static_cast<float>(e.button.y) - 0.5f};
            out.pressed = m.mouseDown;
            DisplayEvents::Push(out);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            out.type = DisplayEventType::PointerMove;
            // Half a pixel is added to aim at pixel centres, and y is flipped: with h at 960, row
            // 0 becomes 959.5 and row 959 becomes 0.5.
            out.position = {static_cast<float>(e.motion.x) + 0.5f, h - static_cast<float>(e.motion.y) - 0.5f};
            out.pressed = m.mouseDown;
            DisplayEvents::Push(out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.type = e.type == SDL_FINGERDOWN ? DisplayEventType::PointerDown
                       : e.type == SDL_FINGERUP ? DisplayEventType::PointerUp
                                                : DisplayEventType::PointerMove;
            // Touch ids start at 1, so a finger never reports pointer 0.
            out.pointerId = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
            out.position = touchToFrame(e.tfinger.x, e.tfinger.y);
            out.pressed = e.type != SDL_FINGERUP;
            DisplayEvents::Push(out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat)
                break;
            out.type = e.type == SDL_KEYDOWN ? DisplayEventType::KeyDown : DisplayEventType::KeyUp;
            out.key = KeyCode(e.key.keysym.sym);
            DisplayEvents::Push(out);
            break;
        default:
            break;
        }
    }
}

void SdlDisplay::Show(const RenderTexture& frame)
{
    Impl& m = *m_impl;
    const int w = frame.Width(), h = frame.Height();
    if (w != m_options.width || h != m_options.height)
    {
        // A new frame size needs a new texture and logical size; storing it in m_options also
        // keeps the y flip in PollEvents in step.
        Sdl().SDL_DestroyTexture(m.texture);
        m.texture =
            Sdl().SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        Sdl().SDL_RenderSetLogicalSize(m.renderer, w, h);
        m_options.width = w;
        m_options.height = h;
        if (!m.texture)
            return;
    }
    // Frames are stored bottom row first; SDL wants the top row first.
    const size_t row = static_cast<size_t>(w) * 4;
    // For 540x960, row is 2160 bytes and y 0 lands in row 959. The buffer is kept between frames,
    // so it grows only when a frame needs more room.
    m.flipped.resize(row * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(m.flipped.data() + row * (h - 1 - y), frame.RawData() + row * y, row);
    Sdl().SDL_UpdateTexture(m.texture, nullptr, m.flipped.data(), static_cast<int>(row));
    Sdl().SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    // Blackens the bars around the frame, which the copy doesn't cover.
    Sdl().SDL_RenderClear(m.renderer);
    Sdl().SDL_RenderCopy(m.renderer, m.texture, nullptr, nullptr);
    Sdl().SDL_RenderPresent(m.renderer);
}

} // namespace engine
