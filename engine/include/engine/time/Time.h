#pragma once

#include <cstdint>

namespace engine
{

/// Frame time of the runtime. The frame driver advances it once per frame (see Engine.h for the order).
/// Two clocks: the virtual clock advances exactly 1/target-rate seconds per frame (headless runs and
/// tests; fully deterministic) and the real clock measures wall time (window runs).
class Time
{
  public:
    /// Seconds of scaled time the current frame covers (the fixed step inside physics-step callbacks).
    static float DeltaTime();
    /// Seconds of unscaled time the current frame covers.
    static float UnscaledDeltaTime();
    /// Multiplier of scaled time; 0 pauses scaled time (and physics), 1 is normal speed.
    static float TimeScale();
    /// Sets the time scale; negative and non-finite values are refused with an error line.
    static void SetTimeScale(float scale);
    /// Seconds of scaled time since start-up, at the start of this frame.
    static float TimeSinceStart();
    /// Same as TimeSinceStart in double precision.
    static double TimeSinceStartAsDouble();
    /// Seconds of unscaled time since start-up, at the start of this frame.
    static float UnscaledTime();
    /// Same as UnscaledTime in double precision.
    static double UnscaledTimeAsDouble();
    /// Seconds since start-up as the clock reads right now (the virtual clock: the frame's unscaled time).
    static float RealtimeSinceStartup();
    /// Same as RealtimeSinceStartup in double precision.
    static double RealtimeSinceStartupAsDouble();
    /// Frames begun since start-up (the first frame is 1).
    static int64_t FrameCount();
    /// Seconds of scaled time per physics step (0.02 by default).
    static float FixedDeltaTime();
    /// Seconds of unscaled time one physics step stands for (the step over the time scale; the step
    /// itself while the scale is 0).
    static float FixedUnscaledDeltaTime();
    /// Unscaled seconds on the physics-step clock: it moves one unscaled step at the start of each step.
    static float FixedUnscaledTime();
    /// Sets the physics step; values not above zero are refused with an error line.
    static void SetFixedDeltaTime(float seconds);
    /// Largest scaled frame time the real clock lets one frame cover (seconds); keeps a stall from
    /// turning into a burst of physics steps.
    static float MaximumDeltaTime();
    /// True while physics-step callbacks run.
    static bool InPhysicsStep();

    /// Chooses the virtual clock (true) or the real clock (false).
    static void UseVirtualClock(bool useVirtual);
    /// True when the virtual clock is in use.
    static bool IsVirtualClock();

    // Driver side: called by the frame loop only.
    /// Starts a new frame: advances the clock by one frame (virtual) or by the measured time (real).
    static void BeginFrame(int targetFrameRate);
    /// Marks the physics-step callbacks as running (DeltaTime reads the fixed step meanwhile).
    static void SetInPhysicsStep(bool inStep);
    /// Back to the state at start-up (tests, and a fresh run).
    static void Reset();
};

} // namespace engine
