/*
 * Gives the screen size, taken from the graphics screen target, and a safe area that covers the
 * whole screen until one is set.
 */
#include "engine/ui/Screen.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <optional>

namespace engine
{
namespace
{
std::optional<Rect>& SafeAreaSetting()
{
    static std::optional<Rect> area;
    return area;
}
} // namespace

int Screen::Width()
{
    return Graphics::Screen()->Width();
}
int Screen::Height()
{
    return Graphics::Screen()->Height();
}
void Screen::SetSize(int width, int height)
{
    Graphics::SetScreenSize(width, height);
}

Rect Screen::SafeArea()
{
    const float w = static_cast<float>(Width());
    const float h = static_cast<float>(Height());
    if (!SafeAreaSetting())
        return {0.f, 0.f, w, h};
    const Rect& r = *SafeAreaSetting();
    // The area is stored as given and clamped on reading, so it follows later size changes. The
    // far edges are clamped from the near ones, which keeps the size from going negative: 120 to
    // 150 on a screen 100 wide becomes an empty strip at 100.
    const float x0 = std::clamp(r.XMin(), 0.f, w);
    const float y0 = std::clamp(r.YMin(), 0.f, h);
    const float x1 = std::clamp(r.XMax(), x0, w);
    const float y1 = std::clamp(r.YMax(), y0, h);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void Screen::SetSafeArea(const Rect& area)
{
    SafeAreaSetting() = area;
}
void Screen::ResetSafeArea()
{
    SafeAreaSetting().reset();
}

} // namespace engine
