#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <span>
#include <vector>

namespace engine
{

struct DisplayEvent;

/// This frame's pointer, touch and key state, filled once per frame from the display's event queue
/// (and the input script) by the FrameStage::Input hook that Install adds. Screen pixels have the origin
/// at the bottom left and y up. Without a touch device the mouse is presented as touch 0 while its
/// button is held, so desktop play reads exactly like a phone; on a touch device the first finger also
/// drives the primary button and the pointer position. Main thread only.
class Input
{
  public:
    /// Adds the input hook to the frame loop (again after Engine::Reset, which drops hooks).
    static void Install();
    /// Back to no touches, no keys, pointer at (0, 0); forgets whether a touch device was seen.
    static void Reset();

    /// Makes one frame's state from the events that arrived since the previous frame, in arrival
    /// order. A release of a pointer or key that went down in this same frame waits for the next frame,
    /// so every press is seen as "went down" once before it is seen as "went up".
    static void ProcessEvents(std::span<const DisplayEvent> events);

    /// Number of touches this frame (at most 1 while multi-touch is off).
    static int TouchCount();
    /// Touch `index` (0 .. TouchCount() - 1) in the order the fingers went down; a default touch for a
    /// bad index.
    static Touch GetTouch(int index);
    /// All touches of this frame (valid until the next frame).
    static const std::vector<Touch>& Touches();
    /// True once a real finger event arrived (the mouse then stops being presented as touch 0).
    static bool TouchSupported();

    /// The pointer position in screen pixels (z = 0): the mouse, or the first finger.
    static Vector3 MousePosition();
    /// True in the frame the primary button (button 0) went down. Other buttons read false.
    static bool GetMouseButtonDown(int button);
    /// True while the primary button is held.
    static bool GetMouseButton(int button);
    /// True in the frame the primary button went up.
    static bool GetMouseButtonUp(int button);

    /// True in the frame the key went down.
    static bool GetKeyDown(KeyCode key);
    /// True while the key is held.
    static bool GetKey(KeyCode key);
    /// True in the frame the key went up.
    static bool GetKeyUp(KeyCode key);
    /// True when any key or the primary button went down this frame.
    static bool AnyKeyDown();
};

} // namespace engine
