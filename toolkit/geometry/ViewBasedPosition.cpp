/*
 * Converts between world points and a camera-relative anchor plus offset. ViewportAnchor feeds the
 * conversions that go through the camera, and TransformPosition and InverseTransformPosition
 * mirror each other case by case, so a change to one scale needs its reciprocal in the other.
 * Nothing about the camera is stored: each call reads the view as it is then, and distance has to
 * be the same in both directions.
 */
#include "toolkit/geometry/ViewBasedPosition.h"

#include "engine/render/Camera.h"

namespace TamselExtra
{

using engine::Vector3;

Vector3 ViewBasedPosition::ViewportAnchor(float distance) const
{
    return anchor + Vector3(0.0f, 0.0f, distance);
}

// Only z depends on distance: a vpa with z 12 at distance 10 stores z 2.
void ViewBasedPosition::SetViewportAnchor(Vector3 vpa, float distance)
{
    anchor = vpa - Vector3(0.0f, 0.0f, distance);
}

Vector3 ViewBasedPosition::TransformAnchor(engine::Ref<const engine::Camera> cam, float distance) const
{
    if (!cam)
        return anchor;
    return cam->ViewportToWorldPoint(ViewportAnchor(distance));
}

// The result still has the distance in its z, like ViewportAnchor; SetViewportAnchor with the same
// distance turns it into an anchor.
Vector3 ViewBasedPosition::InverseTransformAnchor(engine::Ref<const engine::Camera> cam, float /*distance*/,
                                                  Vector3 anchorWorld) const
{
    if (!cam)
        return anchorWorld;
    return cam->WorldToViewportPoint(anchorWorld);
}

Vector3 ViewBasedPosition::TransformPosition(engine::Ref<const engine::Camera> cam, float distance) const
{
    if (!cam)
        return position;
    const Vector3 va = ViewportAnchor(distance);
    const float halfHeight = cam->OrthographicSize();
    const float aspect = cam->Aspect();
    switch (type)
    {
    case Type::Normalized:
        return cam->ViewportToWorldPoint(va + position);
    case Type::OrthoSized:
        // A view of no height has no scale to measure by: the offset is dropped instead of becoming infinite.
        if (halfHeight == 0.0f)
            return cam->ViewportToWorldPoint(va);
        // The view is 2 * halfHeight world units high, so with halfHeight 5 an offset of 5 becomes
        // 0.5 of the viewport.
        return cam->ViewportToWorldPoint(va + position / halfHeight / 2.0f);
    case Type::OrthoWidthSized:
        if (halfHeight == 0.0f || aspect == 0.0f)
            return cam->ViewportToWorldPoint(va);
        // Dividing by aspect as well measures against the width: halfHeight 5 and aspect 2 make it
        // 20, so an offset of 5 becomes 0.25.
        return cam->ViewportToWorldPoint(va + position / halfHeight / 2.0f / aspect);
    case Type::WorldSpace:
        return cam->ViewportToWorldPoint(va) + position;
    }
    // Reached only when type holds a value outside the enumerators.
    return position;
}

Vector3 ViewBasedPosition::InverseTransformPosition(engine::Ref<const engine::Camera> cam, float distance,
                                                    Vector3 positionWorld) const
{
    if (!cam)
        return positionWorld;
    const Vector3 va = ViewportAnchor(distance);
    const Vector3 vp = cam->WorldToViewportPoint(positionWorld);
    const float halfHeight = cam->OrthographicSize();
    const float aspect = cam->Aspect();
    switch (type)
    {
    case Type::Normalized:
        return vp - va;
    case Type::OrthoSized:
        // Matches the forward guard: on a view of no height every offset lands on the anchor, so zero.
        if (halfHeight == 0.0f)
            return Vector3::Zero();
        return (vp - va) * 2.0f * halfHeight;
    case Type::OrthoWidthSized:
        if (halfHeight == 0.0f || aspect == 0.0f)
            return Vector3::Zero();
        // Undoes the forward division: 0.25 * 2 * 5 * 2 gives the offset 5 again.
        return (vp - va) * 2.0f * halfHeight * aspect;
    case Type::WorldSpace:
        return positionWorld - cam->ViewportToWorldPoint(va);
    }
    return positionWorld;
}

} // namespace TamselExtra
