/*
 * Checks the analytics clients that take no part in consent or in the registry. The first test
 * runs five of them through one list to show that they start at once, yet leave the consent
 * notices without subscribers. The second drives the GameAnalytics client directly and compares
 * the whole call list its recorder kept. The third shows that two clients accept events without
 * passing them on. Consent state is static, so the fixture resets it around each test.
 */
#include "engine/testing/World.h"
#include "services/ServicesTestSupport.h"
#include "services/analytics/AdjustAnalytics.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/D2DAnalytics.h"
#include "services/analytics/GAAnalytics.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/TenjinAnalytics.h"
#include "services/consent/GdprController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using GDPR::GdprController;
using Strings = std::vector<std::string>;

namespace
{
// The consent notices outlive a test, so they are reset on both sides; a subscriber left from
// elsewhere would upset the counts of zero below.
class DormantClientsTest : public ::testing::Test
{
  protected:
    DormantClientsTest() { GdprController::ResetForTests(); }
    ~DormantClientsTest() override { GdprController::ResetForTests(); }

    engine::testing::World world;
    servicestest::InstalledSdks sdks;
};

TEST_F(DormantClientsTest, TheyAreReadyReportAtOnceAndSubscribeToNothing)
{
    std::vector<std::unique_ptr<AbstractAnalytics>> clients;
    clients.push_back(std::make_unique<Velmar::AdjustAnalytics>());
    clients.push_back(std::make_unique<Velmar::D2DAnalytics>());
    clients.push_back(std::make_unique<Velmar::KXAnalytics>());
    clients.push_back(std::make_unique<Velmar::TenjinAnalytics>());
    clients.push_back(std::make_unique<Velmar::GAAnalytics>());
    Strings names;
    int reported = 0;
    for (auto& client : clients)
    {
        // The callback has to run inside Initialize: no frame is stepped before the count of 5 is
        // checked.
        client->Initialize([&reported] { ++reported; });
        names.push_back(client->Name());
        EXPECT_TRUE(client->Ready());
    }
    EXPECT_EQ(reported, 5);
    EXPECT_EQ(names,
              (Strings{"AdjustAnalytics", "D2DAnalytics", "KXAnalytics", "TenjinAnalytics", "GAAnalytics"}));
    EXPECT_EQ(GdprController::ShareAnalyticsDataValueSet().Count(), 0u);
    EXPECT_EQ(GdprController::PrivacyPolicyAccepted().Count(), 0u);
    // Raised only after the counts were checked, to show that a real consent notice still leaves
    // the clients' sending switch off.
    GdprController::ShareAnalyticsDataValueSet().Raise(true);
    for (auto& client : clients)
        EXPECT_FALSE(client->IsSendAnalytics()) << client->Name();
    // None of them is in the registry.
    for (Analytics::ClientFlags flag :
         {Analytics::ClientFlags::Adjust, Analytics::ClientFlags::DevToDev, Analytics::ClientFlags::Tenjin,
          Analytics::ClientFlags::GameAnalytics})
        EXPECT_EQ(Analytics::GetClient(flag), nullptr);
}

TEST_F(DormantClientsTest, TheGameAnalyticsClientDrivesItsSdk)
{
    // Built by hand because the registry returns null for this client's flag.
    Velmar::GAAnalytics client;
    client.Initialize(nullptr);
    AbstractAnalytics::EventData data{{"ignored", "1"}};
    client.LogEvent("shop_buy_skin", std::nullopt, data);
    client.LogEvent("Level Achieved", 12.5f, data);
    // Levels are counted from zero here and from one in the SDK, padded to two digits: 0 becomes
    // Level 01 and 11 becomes Level 12. A missing score is left out of the call.
    client.LogProgress(AbstractAnalytics::ProgressStatus::Start, Analytics::LevelProgress(0), std::nullopt);
    client.LogProgress(AbstractAnalytics::ProgressStatus::Complete, Analytics::LevelProgress(11), 300);
    client.LogProgress(AbstractAnalytics::ProgressStatus::None, Analytics::LevelProgress(1), std::nullopt);
    client.LogEarnCurrency("Gold", 50.f, "reward", "chest");
    client.LogSpendCurrency("Gold", 20.f, "shop", "hammer_2");
    // The map passed with both design events appears nowhere in the calls, and the None status
    // arrives as Undefined.
    EXPECT_EQ(sdks.gameAnalytics->Calls(),
              (Strings{"SetBuildForAllPlatforms(0.0.0)", "Initialize()", "NewDesignEvent(shop_buy_skin)",
                       "NewDesignEvent(Level Achieved, 12.5)", "NewProgressionEvent(Start, Level 01)",
                       "NewProgressionEvent(Complete, Level 12, score 300)",
                       "NewProgressionEvent(Undefined, Level 02)",
                       "NewResourceEvent(Source, Gold, 50, reward, chest)",
                       "NewResourceEvent(Sink, Gold, 20, shop, hammer_2)"}));
}

TEST_F(DormantClientsTest, TheQuietOnesSendNothing)
{
    Velmar::D2DAnalytics d2d;
    Velmar::KXAnalytics kx;
    AbstractAnalytics::EventData data;
    for (AbstractAnalytics* client : std::vector<AbstractAnalytics*>{&d2d, &kx})
    {
        client->LogEvent("x", 1.f, data);
        client->LogEvent("x", "label");
    }
    // The level calls go through the concrete types, and the four recorders must still be empty
    // afterwards.
    d2d.StartLevel(1);
    kx.FailLevel(1);
    EXPECT_TRUE(sdks.facebook->Calls().empty() && sdks.appMetrica->Calls().empty() &&
                sdks.amplitude->Calls().empty() && sdks.gameAnalytics->Calls().empty());
}

} // namespace
