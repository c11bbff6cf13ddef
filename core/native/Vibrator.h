#pragma once

/// Named vibrations; PaintCube and DropCube are throttled by the global haptics rate, each on its own.
class Vibrator
{
  public:
    static constexpr int SupportLevel = 0;

    static void Tap();
    static void Upgrade();
    static void GearSuccess();
    static void GearIncredible();
    /// At most once per haptics rate (seconds).
    static void PaintCube();
    /// At most once per haptics rate (seconds), independent of PaintCube.
    static void DropCube();
    static void Select();
    static void Peek();
    static void Pop();
    static void Success();
    static void Cancel();
    static void Fail();

    /// Forgets both throttle stamps (tests).
    static void ResetForTests();
};
