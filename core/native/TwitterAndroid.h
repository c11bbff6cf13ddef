#pragma once

#include "core/native/Twitter.h"

#include <string>

/// Calls of the plug-in's share class.
class TwitterAndroid
{
  public:
    static constexpr const char* JavaClassName = "com.kelvarn.velmar.twitter.Twitter";

    /// Opens the share sheet; the service type is not passed on.
    static void tweet(Twitter::ServiceType serviceType, const std::string& message,
                      const std::string& imagePath);
};
