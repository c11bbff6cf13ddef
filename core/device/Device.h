#pragma once

/// Device questions of the layout: the screen's shape and the kind of device.
class Device
{
  public:
    /// Short side / long side of the screen (at most 1).
    static float Aspect();
    static bool iPhoneX() { return false; }
    /// Asks the native bridge once, logs the answer and keeps it.
    static bool IsTablet();
    static bool IsAndroid() { return true; }
    static bool IsIPhone() { return false; }

    /// Forgets the kept tablet answer (tests).
    static void ResetForTests();
};
