#pragma once

#include "engine/math/Vector3.h"

/// Plain Bezier curve formulas.
class Bezier
{
  public:
    /// Quadratic point; t clamped to [0, 1].
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    /// Quadratic derivative; t not clamped.
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              float t);
    /// Cubic point; t clamped to [0, 1].
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                    engine::Vector3 p3, float t);
    /// Cubic derivative; t clamped to [0, 1].
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              engine::Vector3 p3, float t);
    /// Length of the polyline through the cubic's points at t = i / iterationCount (0 below one
    /// iteration).
    static float GetLenght(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                           int iterationCount);
};
