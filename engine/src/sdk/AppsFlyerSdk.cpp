#include "engine/sdk/AppsFlyerSdk.h"

#include "engine/platform/Preferences.h"

#include <random>

namespace engine
{

void DesktopAppsFlyerSdk::SetDeveloperKey(const std::string& key)
{
    Record("SetDeveloperKey(" + key + ")", "SetDeveloperKey(***)");
}

void DesktopAppsFlyerSdk::SetAppID(const std::string& appId)
{
    Record("SetAppID(" + appId + ")");
}

void DesktopAppsFlyerSdk::InitSDK(const std::string& developerKey, const std::string& callbackObjectName)
{
    Record("InitSDK(" + developerKey + ", " + callbackObjectName + ")",
           "InitSDK(***, " + callbackObjectName + ")");
}

void DesktopAppsFlyerSdk::SendEvent(const std::string& name, const SdkParameters& parameters)
{
    Record("SendEvent(" + name + ", " + MapText(parameters) + ")",
           "SendEvent(" + name + ", " + MapText(parameters, true) + ")");
}

void DesktopAppsFlyerSdk::StopSDK(bool isSdkStopped)
{
    Record(std::string("StopSDK(") + (isSdkStopped ? "True" : "False") + ")");
}

std::string DesktopAppsFlyerSdk::GetAppsFlyerId()
{
    std::string id = Preferences::GetString(DeviceIdKey);
    if (id.empty())
    {
        // The real SDK's identifiers read as a time stamp and a random number joined by a dash.
        std::random_device device;
        std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
        id = std::to_string(1000000000000ULL + random() % 9000000000000ULL) + "-" +
             std::to_string(random() % 9000000000000000000ULL + 1000000000000000000ULL);
        Preferences::SetString(DeviceIdKey, id);
        Preferences::Save();
    }
    // The identifier is personal data: the line says only that it was asked for.
    Record("GetAppsFlyerId()");
    return id;
}

} // namespace engine
