/*
 * Turns each store request into a static Java call by method name, with the app id as its sole
 * argument.
 */
#include "core/native/StoreUtilsAndroid.h"

#include "core/native/NativeBridge.h"

void StoreUtilsAndroid::openStore(const std::string& appId)
{
    NativeBridge::Get().CallStatic(JavaClassName, "openStore", {appId});
}

void StoreUtilsAndroid::openAppOrInGameStore(const std::string& appId)
{
    NativeBridge::Get().CallStatic(JavaClassName, "openAppOrInGameStore", {appId});
}
