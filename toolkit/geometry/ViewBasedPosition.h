#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine
{
class Camera;
}

namespace TamselExtra
{

/// A point placed relative to a camera's view: an anchor in viewport coordinates plus an offset
/// measured in one of four ways. Embedded in scene components; main thread only. A camera that is
/// absent or destroyed counts as none.
struct ViewBasedPosition
{
    /// How the offset is measured.
    enum class Type
    {
        Normalized = 0,      ///< viewport units
        OrthoSized = 1,      ///< world units against the view's height
        OrthoWidthSized = 2, ///< world units against the view's width
        WorldSpace = 3       ///< added in world space
    };

    /// Viewport x and y as fractions of the view; z is added to the distance in front of the camera.
    engine::Vector3 anchor;
    /// The offset, in the units of type.
    engine::Vector3 position;
    Type type = Type::Normalized;

    /// anchor + (0, 0, distance).
    engine::Vector3 ViewportAnchor(float distance) const;
    /// Sets anchor so that ViewportAnchor(distance) is vpa.
    void SetViewportAnchor(engine::Vector3 vpa, float distance);
    /// World point of the anchor; the anchor itself without a live camera.
    engine::Vector3 TransformAnchor(engine::Ref<const engine::Camera> cam, float distance) const;
    /// Viewport point of anchorWorld (distance unused); anchorWorld itself without a live camera.
    engine::Vector3 InverseTransformAnchor(engine::Ref<const engine::Camera> cam, float distance,
                                           engine::Vector3 anchorWorld) const;
    /// World point of anchor plus offset; position itself without a live camera or with an unknown type.
    engine::Vector3 TransformPosition(engine::Ref<const engine::Camera> cam, float distance) const;
    /// The offset that places the point at positionWorld; positionWorld itself without a live camera or
    /// with an unknown type.
    engine::Vector3 InverseTransformPosition(engine::Ref<const engine::Camera> cam, float distance,
                                             engine::Vector3 positionWorld) const;
};

} // namespace TamselExtra
