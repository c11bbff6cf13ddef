/*
 * Passes a share request on to the Android side without the two position values.
 */
#include "core/native/Twitter.h"

#include "core/native/TwitterAndroid.h"

void Twitter::Tweet(ServiceType serviceType, const std::string& message, const std::string& imagePath, float,
                    float)
{
    TwitterAndroid::tweet(serviceType, message, imagePath);
}
