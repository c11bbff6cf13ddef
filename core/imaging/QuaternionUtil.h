#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

/// Rotation smoothing and integration.
class QuaternionUtil
{
  public:
    /// One critically damped step from rot toward target over this frame's duration; deriv (the
    /// rate of change of the four components per second) is read and replaced. rot equal to target
    /// returns rot and leaves deriv alone.
    static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                         engine::Quaternion& deriv, float time);
    /// SmoothDamp over an explicit step of dt seconds.
    static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                         engine::Quaternion& deriv, float time, float dt);
    /// Half of (AngVel, 0) * Current: the rate of change of Current under the angular velocity (radians/s).
    static engine::Quaternion AngVelToDeriv(engine::Quaternion current, engine::Vector3 angVel);
    /// Twice the vector part of Deriv * inverse(Current).
    static engine::Vector3 DerivToAngVel(engine::Quaternion current, engine::Quaternion deriv);
    /// Rotation advanced by the angular velocity over deltaTime, normalised.
    static engine::Quaternion IntegrateRotation(engine::Quaternion rotation, engine::Vector3 angularVelocity,
                                                float deltaTime);
};
