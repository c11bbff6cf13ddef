/*
 * Compares the safe area with the last applied one on each update and rewrites the panel's anchors
 * only on a difference. The panel must be looked up before the first refresh.
 */
#include "core/device/CanvasSafeArea.h"

#include "engine/core/Console.h"
#include "engine/ui/Screen.h"

engine::Rect CanvasSafeArea::GetSafeArea()
{
    return engine::Screen::SafeArea();
}

void CanvasSafeArea::OnCreate()
{
    _panel = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (!_panel)
        engine::Console::LogError("CanvasSafeArea needs an interface rectangle on its object");
    Refresh();
}

void CanvasSafeArea::Refresh()
{
    const engine::Rect safeArea = GetSafeArea();
    if (!(safeArea == _lastSafeArea))
        ApplySafeArea(safeArea);
}

void CanvasSafeArea::ApplySafeArea(const engine::Rect& rect)
{
    // Stored even without a panel, so the same area is not tried again on the next update.
    _lastSafeArea = rect;
    engine::RectTransform* panel = _panel.Get();
    if (!panel)
        return;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // On a 1000 by 2000 screen, y 100 with height 1800 gives vertical anchors 0.05 and 0.95.
    panel->SetAnchorMin(engine::Vector2(rect.x / width, rect.y / height));
    panel->SetAnchorMax(engine::Vector2((rect.x + rect.width) / width, (rect.y + rect.height) / height));
}
