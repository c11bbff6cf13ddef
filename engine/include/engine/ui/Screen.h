#pragma once

#include "engine/math/Rect.h"

namespace engine
{

/// The device screen as the interface sees it: its size in pixels (the renderer's screen image) and the
/// safe area clear of cut-outs and rounded corners. Pixels have the origin at the bottom left, y up.
class Screen
{
  public:
    /// Width in pixels (the screen image's width).
    static int Width();
    /// Height in pixels (the screen image's height).
    static int Height();
    /// Resizes the screen image (tests, window resizes); sizes below 1 become 1.
    static void SetSize(int width, int height);
    /// The safe area in pixels: the whole screen unless set, clipped to the screen.
    static Rect SafeArea();
    /// Sets the safe area (a device report or a test).
    static void SetSafeArea(const Rect& area);
    /// Back to "the safe area is the whole screen".
    static void ResetSafeArea();
};

} // namespace engine
