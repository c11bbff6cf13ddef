#pragma once

#include "engine/math/Vector2.h"

namespace engine
{

/// What a finger did since the previous frame.
enum class TouchPhase
{
    Began,      ///< the finger touched the screen this frame
    Moved,      ///< the finger moved this frame
    Stationary, ///< the finger is down and did not move this frame
    Ended,      ///< the finger left the screen this frame (the last frame it is listed)
    Canceled    ///< the system took the touch away (the last frame it is listed)
};

/// One finger on the screen as seen in this frame. Positions are screen pixels, origin bottom left, y up.
struct Touch
{
    /// Stable id of the finger for the life of the touch (0 for the first finger or the mouse).
    int fingerId = 0;
    /// Position now, screen pixels.
    Vector2 position;
    /// Position when the touch began, screen pixels.
    Vector2 pressPosition;
    /// Movement since the previous frame, screen pixels.
    Vector2 deltaPosition;
    /// Phase in this frame.
    TouchPhase phase = TouchPhase::Began;
    /// Seconds of unscaled time since the touch changed last.
    float deltaTime = 0.f;
};

} // namespace engine
