#pragma once

/// Where start-up reaches the global tuning asset until that asset type exists: loading it once, and
/// its haptics throttle TapticRate (seconds between two throttled vibrations, 0.5 by default). The
/// asset installs its own hooks; until then the rate is kept here.
class GlobalConfigSeam
{
  public:
    struct Hooks
    {
        void (*load)() = nullptr;
        float (*getTapticRate)() = nullptr;
        void (*setTapticRate)(float seconds) = nullptr;
    };

    /// Replaces the hooks; a null member keeps the built-in behaviour for it.
    static void Install(Hooks hooks);
    /// Loads the asset (nothing without a hook).
    static void Load();
    static float TapticRate();
    static void SetTapticRate(float seconds);
    /// Built-in hooks and the 0.5 s default again (tests).
    static void ResetForTests();
};
