#pragma once

#include <string>

namespace engine
{

/// The audio output: one mixer of the playing voices and one backend that consumes it. The SDL2 device
/// in window runs; the silent backend otherwise (headless runs, tests, or when the device cannot be
/// opened), which keeps the same state and advances playback with the frame's unscaled time. Audio is
/// never required: every call works without a device. Main thread only, except the device's own
/// callback.
class Audio
{
  public:
    /// Frames per second every clip is resampled to (and the device runs at).
    static int OutputRate();
    /// Opens the output: with `useDevice` the SDL2 device (falls back to silent with one log line when
    /// it cannot be opened), else silent. Returns true when the device is open. Playing voices carry on.
    static bool Initialize(bool useDevice);
    /// Closes the device and goes back to the silent backend.
    static void Shutdown();
    /// "SDL2" or "Silent".
    static std::string BackendName();
    /// True when a device plays the mix.
    static bool IsDeviceOpen();
    /// Number of voices playing or paused (diagnostics, tests).
    static int VoiceCount();
    /// Stops every voice and closes the device (engine reset, tests).
    static void Reset();

    /// Advances the silent backend by seconds of unscaled time; the device advances itself. The frame
    /// hook calls it at the end of every frame.
    static void Update(float unscaledSeconds);
};

} // namespace engine
