#pragma once

#include <string>

/// The per-build keys and addresses of the outside services, read once from the JSON file the build
/// names (the executable hands it over through UseFile at start-up; the committed template of
/// placeholders serves the default build and the tests). They are never constants in code and never written
/// to the console. A missing or damaged file leaves every value empty, with one error line.
class ServiceKeys
{
  public:
    /// The keys, read from the build's file on first use.
    static const ServiceKeys& Get();
    /// Names the build's keys file, read on the next Get (empty: no keys).
    static void UseFile(std::string path);
    /// Reads a keys file in place of the current keys; false (keys emptied, an error line) when it does
    /// not read as a JSON object. Members that are absent or not texts read as empty.
    static bool Load(const std::string& path);
    /// Forgets the keys; the next Get reads the build's file again.
    static void ResetForTests();

    /// The product-analytics API keys (36-character GUID texts).
    std::string amplitudeAndroidKey;
    std::string amplitudeIosKey;
    /// The host of the publisher's events endpoint (production and development).
    std::string eventsHost;
    std::string eventsDevHost;
    /// The attribution SDK's developer key (22 letters and digits).
    std::string appsflyerDeveloperKey;
    /// The dormant clients' keys.
    std::string adjustToken;
    std::string devToDevAppId;
    std::string devToDevAppSecret;
    std::string tenjinApiKey;
    /// The ad network's application key.
    std::string adsAppKey;
};
