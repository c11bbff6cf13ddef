#pragma once

#include <string>

/// Constants of the build.
class Global
{
  public:
    static constexpr bool AbTest = false;
    static constexpr int UserSegmentCount = 2;
    static constexpr int DefaultSegment = 0;
    /// Package name of the maker's product that the store link points to.
    static constexpr const char* AppID = "com.kelvarn.paperpals";
    static constexpr bool IsDebugMode = true;

    /// The store page of AppID.
    static std::string AppStoreLink();
};
