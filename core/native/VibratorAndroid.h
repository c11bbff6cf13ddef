#pragma once

#include <cstdint>

/// Calls of the plug-in's vibration class.
class VibratorAndroid
{
  public:
    static constexpr const char* JavaClassName = "com.kelvarn.velmar.utils.Vibrator";

    static void Vibrate(int64_t milliseconds);
    static void Vibrate(int64_t milliseconds, int32_t amplitude);
};
