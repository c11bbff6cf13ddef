/*
 * Finds where the pointer's ray crosses a plane: MouseWorldPoint takes the ray from MouseRay and
 * hands its origin and direction to the line-plane formula.
 */
#include "core/imaging/AlgorithmUtility.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>

engine::Vector3 AlgorithmUtility::IntersectionOfLineAndPlane(engine::Vector3 linePoint,
                                                             engine::Vector3 lineDirection,
                                                             engine::Vector3 planePoint,
                                                             engine::Vector3 planeNormal)
{
    // Scaled by the normal's length, which the division below cancels, so the normal need not be a
    // unit vector. From (0,10,0) along (0,-1,0) onto y = 0: 10 / -1 = -10, giving (0,0,0).
    const float distance = engine::Vector3::Dot(linePoint - planePoint, planeNormal);
    return linePoint - lineDirection * (distance / engine::Vector3::Dot(lineDirection, planeNormal));
}

engine::Ray AlgorithmUtility::MouseRay(const engine::Camera& camera)
{
    return camera.ScreenPointToRay(engine::Input::MousePosition());
}

engine::Vector3 AlgorithmUtility::MouseWorldPoint(const engine::Camera& camera, engine::Vector3 planePoint,
                                                  engine::Vector3 planeNormal)
{
    const engine::Ray ray = MouseRay(camera);
    // The formula treats the ray as an endless line, so a plane behind the ray's origin still
    // yields a point.
    return IntersectionOfLineAndPlane(ray.origin, ray.direction, planePoint, planeNormal);
}

float AlgorithmUtility::MaxElement(engine::Vector3 v)
{
    return std::max({v.x, v.y, v.z});
}
