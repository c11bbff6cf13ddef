/*
 * Both overloads call the Java method "vibrate"; the argument list, with or without amplitude,
 * tells them apart.
 */
#include "core/native/VibratorAndroid.h"

#include "core/native/NativeBridge.h"

void VibratorAndroid::Vibrate(int64_t milliseconds)
{
    NativeBridge::Get().CallStatic(JavaClassName, "vibrate", {milliseconds});
}

void VibratorAndroid::Vibrate(int64_t milliseconds, int32_t amplitude)
{
    NativeBridge::Get().CallStatic(JavaClassName, "vibrate", {milliseconds, amplitude});
}
