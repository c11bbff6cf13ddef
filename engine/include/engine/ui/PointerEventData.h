#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine
{

class SceneObject;

/// The state of one pointer (a finger, or the mouse as touch 0) handed to pointer handlers. Object
/// pointers are for use inside the handler only.
struct PointerEventData
{
    /// Finger id of the touch.
    int pointerId = 0;
    /// Position now, screen pixels (origin bottom left, y up).
    Vector2 position;
    /// Movement since the previous frame, screen pixels.
    Vector2 delta;
    /// Where the press began, screen pixels.
    Vector2 pressPosition;
    /// What is under the pointer now.
    RaycastResult currentRaycast;
    /// What was under the pointer when it went down.
    RaycastResult pressRaycast;
    /// The object that received the pointer down (or would receive the click).
    SceneObject* pointerPress = nullptr;
    /// The object that received the pointer enter.
    SceneObject* pointerEnter = nullptr;
    /// The object receiving the drag.
    SceneObject* pointerDrag = nullptr;
    /// True while a drag is running.
    bool dragging = false;
    /// False once the press can no longer end in a click (a drag took it over).
    bool eligibleForClick = false;
    /// Clicks in a row on the same object within 0.3 s of unscaled time (1 for a single click).
    int clickCount = 0;
    /// Unscaled time of the last click, seconds.
    float clickTime = 0.f;
    /// Set by a handler that consumed the event.
    bool used = false;
};

} // namespace engine
