/*
 * Sends the message and the image path, in that order, to the Java method "chooser".
 */
#include "core/native/TwitterAndroid.h"

#include "core/native/NativeBridge.h"

void TwitterAndroid::tweet(Twitter::ServiceType, const std::string& message, const std::string& imagePath)
{
    NativeBridge::Get().CallStatic(JavaClassName, "chooser", {message, imagePath});
}
