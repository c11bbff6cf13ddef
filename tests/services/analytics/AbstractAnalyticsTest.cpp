/*
 * Checks what the abstract analytics base does for every client: it connects the client to the
 * consent notices between Initialize and Dispose, and it turns currency calls into events. A small
 * recording client writes down each call as text, and tests raise the static GdprController
 * notices and compare the texts. Since those notices outlive a test, the fixture resets them on
 * both sides.
 */
#include "services/analytics/AbstractAnalytics.h"
#include "engine/testing/World.h"
#include "services/consent/GdprController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GDPR::GdprController;

namespace
{
// Records what the base hands it; never ready and without consent, which the currency calls ignore.
class Client : public AbstractAnalytics
{
  public:
    std::string Name() const override { return "client"; }
    bool Ready() const override { return false; }
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override
    {
        // std::to_string writes six decimals and the first four characters are kept, so 12.5
        // becomes 12.5 and 3 becomes 3.00. The text is cut, not rounded.
        std::string text = name + (value ? "=" + std::to_string(*value).substr(0, 4) : "");
        for (const auto& [key, v] : data)
            text += ", " + key + "=" + v;
        calls.push_back(text);
    }
    void OnPrivacyPolicyAccepted() override { calls.push_back("accepted"); }
    void OnShareAnalyticsDataValueSet(bool share) override
    {
        calls.push_back("share " + std::to_string(share));
    }

    std::vector<std::string> calls;
};

class AbstractAnalyticsTest : public ::testing::Test
{
  protected:
    AbstractAnalyticsTest() { GdprController::ResetForTests(); }
    ~AbstractAnalyticsTest() override { GdprController::ResetForTests(); }

    // Raises the three notices in a fixed order. The advertising one adds nothing to the client's
    // record, so each call should leave a share entry followed by an acceptance.
    static void RaiseConsent(bool ads, bool analytics)
    {
        GdprController::ShareAdvertisementDataValueSet().Raise(ads);
        GdprController::ShareAnalyticsDataValueSet().Raise(analytics);
        GdprController::PrivacyPolicyAccepted().Raise();
    }

    engine::testing::World world;
};

TEST_F(AbstractAnalyticsTest, InitializeSubscribesToTheConsentNoticesAndDisposeDropsThem)
{
    Client client;
    RaiseConsent(true, true);
    EXPECT_TRUE(client.calls.empty()) << "not subscribed before Initialize";

    bool completed = false;
    client.Initialize([&] { completed = true; });
    EXPECT_FALSE(completed) << "the base leaves the completion to the client";
    RaiseConsent(true, false);
    GdprController::ShareAnalyticsDataValueSet().Raise(true); // a later change in the settings window
    // The value of the analytics notice is passed on, first 0 and then 1, and the later change
    // arrives without another acceptance.
    EXPECT_EQ(client.calls, (std::vector<std::string>{"share 0", "accepted", "share 1"}));

    // A second Initialize does not subscribe twice.
    client.Initialize(nullptr);
    client.calls.clear();
    RaiseConsent(false, true);
    EXPECT_EQ(client.calls, (std::vector<std::string>{"share 1", "accepted"}));

    // Dispose must detach both handlers, as the client object itself is still alive and would
    // record the calls.
    client.Dispose();
    client.calls.clear();
    RaiseConsent(true, true);
    EXPECT_TRUE(client.calls.empty());
}

TEST_F(AbstractAnalyticsTest, ADestroyedClientLeavesNoSubscriber)
{
    {
        // The inner scope ends the client's life without a Dispose call. Its destructor has to
        // unsubscribe, or the static notices would keep handlers pointing at a destroyed object.
        Client client;
        client.Initialize(nullptr);
        EXPECT_EQ(GdprController::PrivacyPolicyAccepted().Count(), 1u);
    }
    EXPECT_EQ(GdprController::PrivacyPolicyAccepted().Count(), 0u);
    EXPECT_EQ(GdprController::ShareAnalyticsDataValueSet().Count(), 0u);
}

// The base builds the event name and the source, id and amount pairs, and the event arrives
// although Ready returns false. The amount pair is formatted by the base, hence amount=3 beside
// the recorder's own 3.00.
TEST_F(AbstractAnalyticsTest, CurrencyEventsGoStraightToTheClientsOwnLogEvent)
{
    Client client;
    client.LogEarnCurrency("Gold", 12.5f, "chest", "chest_3");
    client.LogSpendCurrency("Gems", 3.f, "shop", "skin_7");
    EXPECT_EQ(client.calls, (std::vector<std::string>{"Earn Gold=12.5, source=chest, id=chest_3, amount=12.5",
                                                      "Spend Gems=3.00, source=shop, id=skin_7, amount=3"}));
}
} // namespace
