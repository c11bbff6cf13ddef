#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine
{

class SceneObject;
class Camera;

/// One thing under the pointer. Pointers are for same-frame use only.
struct RaycastResult
{
    /// The object hit (a graphic's or a collider's).
    SceneObject* object = nullptr;
    /// True for an interface element, false for a 3D collider.
    bool isInterface = false;
    /// Camera of a camera canvas or of the 3D ray (null for overlay canvases).
    Camera* camera = nullptr;
    /// Distance along the 3D ray, world units (0 for interface hits).
    float distance = 0.f;
    /// World point of the hit.
    Vector3 worldPosition;
    /// The screen point that was cast, pixels.
    Vector2 screenPosition;
};

} // namespace engine
