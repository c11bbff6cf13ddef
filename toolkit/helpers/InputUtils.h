#pragma once

#include "engine/math/Vector3.h"

#include <optional>

namespace engine
{
class Camera;
class Canvas;
class SceneObject;
} // namespace engine

namespace TamselExtra
{

/// Pointer input helpers.
class InputUtils
{
  public:
    /// The primary pointer button is held.
    static bool IsPressing();
    /// The primary button went up this frame.
    static bool IsMouseUp();
    /// The pointer in screen pixels (depth 0); with world and a camera, the world point under the
    /// pointer at the screen depth of `relative` (the world origin when missing).
    static engine::Vector3 GetMousePosition(bool world = false, const engine::Camera* cam = nullptr,
                                            std::optional<engine::Vector3> relative = std::nullopt);
    /// True without a touch or when the first touch did not just begin; else true when that finger is
    /// not over an interface element.
    static bool PointerOverNothing();
    /// Casts the pointer through the canvas's raycaster: true when a hit object is `parent`, or with
    /// includeChildren lies under it.
    static bool IsMouseOverUI(engine::Canvas* gr, const engine::SceneObject* parent, bool includeChildren);
};

} // namespace TamselExtra
