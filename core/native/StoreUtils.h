#pragma once

#include <string>

/// Store pages of apps.
class StoreUtils
{
  public:
    static void OpenStore(const std::string& appId);
    static void OpenInGameStore(const std::string& appId);
    /// identifier is not used.
    static void OpenAppOrInGameStore(const std::string& identifier, const std::string& appId);
};
