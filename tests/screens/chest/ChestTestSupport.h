#pragma once

#include "../ScreensTestSupport.h"

#include "core/config/GlobalConfig.h"
#include "engine/render/Sprite.h"
#include "screens/shop/AbstractCost.h"
#include "screens/shop/HammerData.h"
#include "screens/shop/ShopHammerManager.h"
#include "services/ads/AdsTestSupport.h"
#include "support/ScriptedAdSdk.h"

#include <memory>
#include <string>
#include <vector>

namespace chesttest
{

/// A main scene with a locator and a hammer shop whose items tests price as gifts or chest prizes, and
/// the ads facade over a scripted network whose videos pay after half a second.
class ChestTest : public screenstest::ScreensTest
{
  protected:
    ChestTest()
    {
        ads = std::make_unique<adstest::AdsRig>();
        ads->sdk->answerSeconds = 0.5f;
        ads->sdk->Fire([](engine::AdSdkEvents& e) { e.rewardedVideoAvailabilityChanged.Raise(true); });
        world.Step(3);
        screenstest::Construction construction;
        globals = Make("Globals")->AddComponent<Globals>();
        hammers = Add<ShopHammerManager>("Hammers");
        globals->shopHammerManager = hammers;
        construction.End();
        config = GlobalConfig::Instance();
    }
    ~ChestTest() override { ads.reset(); }

    /// A locked hammer with its own avatar and rendering, priced by cost.
    HammerData* AddSkin(const std::string& id, AbstractCost* cost)
    {
        auto item = std::make_unique<HammerData>();
        item->SetName(id);
        item->cost = cost;
        item->avatar = engine::Sprite::Create(nullptr, engine::Rect{});
        item->rendering = engine::Sprite::Create(nullptr, engine::Rect{});
        hammers->allData.emplace_back(item.get());
        skins.push_back(std::move(item));
        return skins.back().get();
    }

    /// Steps frames until seconds of game time have passed.
    void Run(float seconds)
    {
        const double end = engine::Time::TimeSinceStartAsDouble() + seconds - 1e-6;
        for (int i = 0; i < 100000 && engine::Time::TimeSinceStartAsDouble() < end; ++i)
            world.Step();
    }

    /// The analytics events of an offer, as "event" names in order.
    std::vector<std::string> OfferEvents(const std::string& popup) const
    {
        std::vector<std::string> events;
        for (const std::string& entry : recording.Entries())
            if (entry.rfind("analytics4.LogEvent(offer_", 0) == 0 &&
                entry.find("popup_name=" + popup) != std::string::npos)
                events.push_back(entry.substr(20, entry.find_first_of(",)", 20) - 20));
        return events;
    }

    std::unique_ptr<adstest::AdsRig> ads;
    Globals* globals = nullptr;
    ShopHammerManager* hammers = nullptr;
    GlobalConfig* config = nullptr;
    GiftCost giftCost;
    ChestCost chestCost;
    GoldCost goldCost;
    std::vector<std::unique_ptr<HammerData>> skins;
};

} // namespace chesttest
