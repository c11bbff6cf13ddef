#pragma once

#include <string>

/// Sharing through the phone's share sheet.
class Twitter
{
  public:
    enum class ServiceType : int
    {
        Twitter = 0,
        Weibo = 1,
    };

    /// x and y are not used.
    static void Tweet(ServiceType serviceType, const std::string& message, const std::string& imagePath,
                      float x, float y);
};
