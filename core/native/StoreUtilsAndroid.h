#pragma once

#include <string>

/// Calls of the plug-in's store class.
class StoreUtilsAndroid
{
  public:
    static constexpr const char* JavaClassName = "com.kelvarn.velmar.utils.StoreUtils";

    static void openStore(const std::string& appId);
    static void openAppOrInGameStore(const std::string& appId);
};
