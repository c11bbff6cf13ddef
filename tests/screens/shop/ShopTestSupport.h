#pragma once

#include "core/CoreTestSupport.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/save/DataStoreAge.h"
#include "core/state/GameData.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "screens/shop/ShopTypes.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/Mediation.h"

#include <memory>
#include <string>
#include <vector>

namespace shoptest
{

/// The common four parameters of a fresh save on its first launch, as the events carry them, up to the
/// coins.
inline std::string Common()
{
    return "level_number=1, sublevel_number=1, session_id=0, coins=";
}

/// A fresh save in a folder of its own, loaded and clean, a scene, the analytics facade over recording
/// clients (the fourth, AppMetrica, takes the game's events) and the ads facade over the real client
/// and a scripted SDK with a video ready, which answers after one second of real time unless a test
/// queues another answer.
class ShopTest : public scenetest::SceneServicesTest
{
  protected:
    ShopTest()
    {
        screens::RegisterShopTypes();
        GameData::ResetForTests();
        world.MakeScene("MainScene");
        ads = std::make_unique<adstest::AdsRig>();
        ads->sdk->Fire([](engine::AdSdkEvents& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
        world.Step(3);
        DataStoreAge::LoadData();
        DataStoreAge::SaveData(true);
        recording.Clear();
    }
    ~ShopTest() override
    {
        ads.reset();
        GameData::ResetForTests();
    }

    testsupport::ScriptedAdSdk& Ads() { return *ads->sdk; }

    /// The events the game's analytics client received, as "name, key=value, ...".
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        const std::string prefix = "analytics4.LogEvent(";
        for (const std::string& entry : recording.Entries())
            if (entry.rfind(prefix, 0) == 0)
                events.push_back(entry.substr(prefix.size(), entry.size() - prefix.size() - 1));
        return events;
    }

    /// A sprite over a new texture of the given pixels (bottom row first).
    static engine::Sprite* MakeSprite(int width, int height, const std::vector<engine::Color>& pixels)
    {
        engine::Texture2D* texture = engine::Texture2D::Create(width, height);
        texture->SetPixels(pixels);
        return engine::Sprite::Create(
            texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    }

    coretest::Recording recording;
    coretest::CoreStatics statics{recording, 4};
    std::unique_ptr<adstest::AdsRig> ads;
};

} // namespace shoptest
