/*
 * Provides the common ground for the cross-promotion tests: a fixture with a world and a loopback
 * server, builders for clips and configuration JSON, and a loop that steps frames until a
 * condition holds. The builders nest, so Entry strings go into Feature, and Feature strings go
 * into the features object that is served. Tests script replies on the server, start the code
 * under test with Client and Config, and then wait with StepUntil. Virtual time moves only when
 * the world is stepped, whereas the waiting bound is real time.
 */
#pragma once

#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/World.h"
#include "engine/video/VideoWriter.h"
#include "services/cross_promo/CrossPromoConfig.h"
#include "services/cross_promo/CrossPromoStorage.h"
#include "services/cross_promo/base/CrossPromoProjectInstaller.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace crosspromotest
{

/// A short clip of a flat colour (red, green, blue) as file bytes, encoded through the engine's writer.
inline std::string ClipBytes(uint8_t r, uint8_t g, uint8_t b, int size = 64, int frames = 4)
{
    // The writer produces a file, so the bytes take a detour through one. Its name is fixed, so
    // two calls must not overlap. It is removed again once it has been read.
    const std::string file =
        engine::FileSystem::Join(engine::Application::PersistentDataPath(), "fixture-clip.mp4");
    std::string error;
    const bool written = engine::VideoWriter::Write(
        file, size, size, 10, frames,
        [&](int, std::vector<uint8_t>& rgba)
        {
            // Each pixel takes four bytes, and the same colour is written whatever the frame
            // number, so a texel from any frame will do for a check.
            for (size_t p = 0; p < rgba.size(); p += 4)
            {
                rgba[p] = r;
                rgba[p + 1] = g;
                rgba[p + 2] = b;
                rgba[p + 3] = 255;
            }
        },
        &error);
    EXPECT_TRUE(written) << error;
    std::string bytes;
    engine::FileSystem::ReadTextFile(file, bytes);
    engine::FileSystem::Remove(file);
    return bytes;
}

/// A banner entry of the configuration JSON with one default variant and, optionally, a US variant.
inline std::string Entry(const std::string& package, float weight, const std::string& video,
                         bool usVariant = false)
{
    // The texts are pasted in without escaping, so package and video names must not contain quotes
    // or backslashes. Campaign and ad are derived from the package: app.red gives camp-app.red and
    // ad-app.red.
    std::string json = R"({"package": ")" + package + R"(", "campaignId": "camp-)" + package +
                       R"(", "ad": "ad-)" + package + R"(", "playStoreUrl": "https://store.example/)" +
                       package + R"(", "weight": [)";
    json += R"({"segment": "default", "value": )" + std::to_string(weight) + "}";
    // The US variant has its own fixed weight of 0.5, so the weight argument counts only for the
    // default segment.
    if (usVariant)
        json += R"(, {"segment": "country_us", "value": 0.5})";
    json += R"(], "content": [{"segment": "default", "header": "Try )" + package +
            R"(", "footer": "Free", "playButton": "PLAY", "bannerUrl": "https://cdn.example.invalid/)" +
            video + "\"}";
    // Texts and video differ from the default ones, which lets a test see which variant was
    // picked.
    if (usVariant)
        json +=
            R"(, {"segment": "country_us", "header": "US )" + package +
            R"(", "footer": "Free US", "playButton": "GO", "bannerUrl": "https://cdn.example.invalid/us-)" +
            video + "\"}";
    json += "]}";
    return json;
}

/// A feature object with the given entries and rules.
inline std::string Feature(const std::vector<std::string>& entries, int impressionLimit = 10,
                           int clickLimit = 10, int repeat = 0, int minLevel = 0)
{
    std::string json = R"({"banners": [)";
    // The separator goes before each entry but the first, so an empty list still gives the valid
    // array [].
    for (size_t i = 0; i < entries.size(); ++i)
        json += (i ? ", " : "") + entries[i];
    // The default limits of 10 and zeros for level and repeat keep the rules out of the way of
    // tests that are not about them.
    json += "], \"minLevelNumber\": " + std::to_string(minLevel) +
            ", \"impressionLimit\": " + std::to_string(impressionLimit) +
            ", \"clickLimit\": " + std::to_string(clickLimit) + ", \"repeat\": " + std::to_string(repeat) +
            "}";
    return json;
}

/// Steps frames until the condition holds; the bound only keeps a broken transfer from hanging the suite.
template <typename Condition>
bool StepUntil(engine::testing::World& world, Condition condition, int seconds = 10)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the first step, so one that already holds costs no frame.
    while (!condition() && std::chrono::steady_clock::now() < until)
        world.Step();
    // Asks once more after the loop, so a condition met by the very last step still counts. It may
    // therefore run again after having been true and should not change state.
    return condition();
}

/// A world, a loopback server, clean cache folders and no cross-promotion container before and after.
class CrossPromoFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Cleaning here as well covers files left by a run that ended before its TearDown.
        Clean();
        CrosspromoBase::CrossPromoProjectInstaller::ResetForTests();
    }
    void TearDown() override
    {
        // The container goes first and the files after it, so it is no longer around when its
        // cache folder disappears.
        CrosspromoBase::CrossPromoProjectInstaller::ResetForTests();
        Clean();
    }
    static void Clean()
    {
        // The error is ignored on purpose, because a folder or file that does not exist is the
        // normal case.
        std::error_code error;
        std::filesystem::remove_all(
            engine::FileSystem::Join(engine::Application::TemporaryCachePath(), "crosspromo"), error);
        std::filesystem::remove(Tobrin::CrossPromo::Data::CrossPromoStorage::CacheFile(), error);
    }
    /// A client aimed at the loopback server.
    engine::HttpClient Client() const
    {
        engine::HttpClient client;
        // Requests for the made-up hosts in the JSON end up at the loopback server because of this
        // base address.
        client.SetBaseAddress(server.Url(""));
        client.SetTimeouts(2.f, 5.f);
        return client;
    }
    /// The configuration: its JSON at /config.json, prefix "crosspromo", the remote postfix given.
    static std::shared_ptr<Tobrin::CrossPromo::Configuration::CrossPromoConfigValues>
    Config(std::string postfix = "")
    {
        auto config = std::make_shared<Tobrin::CrossPromo::Configuration::CrossPromoConfigValues>();
        config->url = "https://config.example.invalid/config.json";
        config->prefix = "crosspromo";
        // An empty postfix stays empty, and otherwise an underscore is put in front: "x" becomes
        // "_x".
        config->postfixExtra = postfix.empty() ? postfix : "_" + postfix;
        return config;
    }
    /// Serves a configuration of features (key to feature JSON).
    void ServeConfig(const std::vector<std::pair<std::string, std::string>>& features)
    {
        // Keys are quoted here but values are inserted as they are, so each has to be complete
        // JSON such as the result of Feature.
        std::string json = R"({"features": {)";
        for (size_t i = 0; i < features.size(); ++i)
            json += (i ? ", \"" : "\"") + features[i].first + "\": " + features[i].second;
        json += "}}";
        server.Script("/config.json", {200, json});
    }
    void ServeCountry(const std::string& code)
    {
        // Answers the country lookup. Tests vary only the code, and "US" is what selects the
        // country_us segment.
        server.Script("/json/", {200, R"({"status": "success", "country": "Somewhere", "countryCode": ")" +
                                          code + "\"}"});
    }
    void ServeClip(const std::string& path, const std::string& bytes, const std::string& eTag = "\"e1\"")
    {
        // The quotes belong to the ETag value as HTTP writes it, so they have to be part of the
        // argument.
        server.Script(path, {200, bytes, "video/mp4", {{"ETag", eTag}}});
    }

    // Members are constructed before SetUp runs and destroyed after TearDown, so world and server
    // are available to both.
    engine::testing::World world;
    testsupport::LoopbackServer server;
};

} // namespace crosspromotest
