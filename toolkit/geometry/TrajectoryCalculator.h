#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace TamselExtra
{

/// Ballistic arcs that rise to a given height above the higher of their two end points. Pure.
class TrajectoryCalculator
{
  public:
    TrajectoryCalculator() = delete;

    /// Height profile of an arc over its length (0 to 1 to 0); kept for callers, read by nothing here.
    /// The engine's keys carry no weights, so only times, values and tangents are kept.
    static const engine::AnimationCurve ArcLengthCurve;

    /// Launch velocity from `from` that passes height above the higher end and lands on `to` under
    /// gravity (either sign: a positive value is taken as downward); time is the flight time in seconds.
    /// A gravity of 0 or an apex below an end point gives NaN or infinite components.
    static engine::Vector3 CalculateStartVelocity(engine::Vector3 from, engine::Vector3 to, float height,
                                                  float gravity, float& time);
    /// Length of that arc measured over 2^(iterations - 1) chords (1 to 1024).
    static float CalculateArcLength(engine::Vector3 from, engine::Vector3 to, float height,
                                    int iterations = 1);
};

} // namespace TamselExtra
