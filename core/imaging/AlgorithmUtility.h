#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine
{
class Camera;
}

/// Line-plane intersection and pointer rays.
class AlgorithmUtility
{
  public:
    /// linePoint - lineDirection * (dot(linePoint - planePoint, planeNormal) / dot(lineDirection,
    /// planeNormal)); a line parallel to the plane gives non-finite components.
    static engine::Vector3 IntersectionOfLineAndPlane(engine::Vector3 linePoint,
                                                      engine::Vector3 lineDirection,
                                                      engine::Vector3 planePoint,
                                                      engine::Vector3 planeNormal);
    /// The camera's ray through the pointer's screen position.
    static engine::Ray MouseRay(const engine::Camera& camera);
    /// Where the pointer ray meets the plane.
    static engine::Vector3 MouseWorldPoint(const engine::Camera& camera, engine::Vector3 planePoint,
                                           engine::Vector3 planeNormal);
    /// The largest of the three components.
    static float MaxElement(engine::Vector3 v);
};
