/*
 * Records AppsFlyer calls as text, with separate console wording where a key or parameters occur.
 * Two calls do more: GetAppsFlyerId creates an identifier once and keeps it in the preferences,
 * and AttributeAndOpenStore opens a store address built by StorePage.
 */
#include "engine/sdk/AppsFlyerSdk.h"

#include "engine/platform/Application.h"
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
    // An empty result means no identifier has been stored yet; one is then made and saved, so
    // later calls and later runs return the same text.
    std::string id = Preferences::GetString(DeviceIdKey);
    if (id.empty())
    {
        // The real SDK's identifiers read as a time stamp and a random number joined by a dash.
        std::random_device device;
        // Two draws are joined into one 64-bit seed, the first filling the upper half.
        std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
        // The ranges fix the lengths: the first part runs from 1000000000000 to 9999999999999,
        // always 13 digits, and the second always has 19, which still fits an unsigned 64-bit
        // integer.
        id = std::to_string(1000000000000ULL + random() % 9000000000000ULL) + "-" +
             std::to_string(random() % 9000000000000000000ULL + 1000000000000000000ULL);
        Preferences::SetString(DeviceIdKey, id);
        Preferences::Save();
    }
    // The identifier is personal data: the line says only that it was asked for.
    Record("GetAppsFlyerId()");
    return id;
}

void DesktopAppsFlyerSdk::RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                                       const SdkParameters& parameters)
{
    Record("RecordCrossPromoteImpression(" + appId + ", " + campaign + ", " + MapText(parameters) + ")",
           "RecordCrossPromoteImpression(" + appId + ", " + campaign + ", " + MapText(parameters, true) +
               ")");
}

void DesktopAppsFlyerSdk::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                                const SdkParameters& parameters)
{
    Record("AttributeAndOpenStore(" + appId + ", " + campaign + ", " + MapText(parameters) + ")",
           "AttributeAndOpenStore(" + appId + ", " + campaign + ", " + MapText(parameters, true) + ")");
    Application::OpenURL(StorePage(appId));
}

// Letters, digits and - _ . ~ pass unchanged; any other byte becomes % and two hex digits, so "a
// b" turns into "a%20b".
std::string DesktopAppsFlyerSdk::StorePage(const std::string& appId)
{
    // Percent-encoding keeps a hostile package id from changing the page's address.
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : appId)
    {
        // Plain char may be signed; without the cast a byte above 127 could shift to a negative
        // index into Hex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~')
            encoded += c;
        else
        {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 15];
        }
    }
    std::string page = StorePagePattern;
    // The pattern must contain {0}: if find returned npos, replace would throw std::out_of_range.
    page.replace(page.find("{0}"), 3, encoded);
    return page;
}

} // namespace engine
