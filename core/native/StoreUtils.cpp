/*
 * Forwards store requests to the Android bridge class; OpenStore and OpenInGameStore make the same
 * call, so both behave alike here.
 */
#include "core/native/StoreUtils.h"

#include "core/native/StoreUtilsAndroid.h"

void StoreUtils::OpenStore(const std::string& appId)
{
    StoreUtilsAndroid::openStore(appId);
}

void StoreUtils::OpenInGameStore(const std::string& appId)
{
    StoreUtilsAndroid::openStore(appId);
}

void StoreUtils::OpenAppOrInGameStore(const std::string&, const std::string& appId)
{
    StoreUtilsAndroid::openAppOrInGameStore(appId);
}
