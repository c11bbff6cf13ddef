/*
 * Checks the consent model directly over preference storage, with no controller or server. The
 * tests fix the stored form of each value, how other integers read back, and when handlers run
 * compared with the write. Two orders matter to callers: the acceptance event reports choices that
 * are already stored, while the notifying setters call their handlers before storing.
 */
#include "services/consent/GdprModel.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"
#include "services/consent/PreferencesDataStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Preferences;
using GDPR::DialogType;
using GDPR::GdprModel;
using GDPR::PreferencesDataStorage;

namespace
{
// The members are declared in the order they depend on each other: the world first, then the
// storage, then the model built over it. Destruction runs the other way round.
class GdprModelTest : public ::testing::Test
{
  protected:
    engine::testing::World world;
    PreferencesDataStorage storage;
    GdprModel model{storage};
};

TEST_F(GdprModelTest, AFreshInstallationReadsNothingGivenAndFirstRunOnce)
{
    EXPECT_FALSE(model.DialogShown());
    EXPECT_FALSE(model.AcceptPrivacyPolicy());
    EXPECT_FALSE(model.ShareAdvertisementData());
    EXPECT_FALSE(model.ShareAnalyticsAndSupportData());
    EXPECT_EQ(model.DialogType(), DialogType::None);
    EXPECT_EQ(model.MinAge(), 0);
    // Reading has a side effect: the first call returns true and stores 1, so the second call
    // already returns false.
    EXPECT_TRUE(model.FirstRun());
    EXPECT_FALSE(model.FirstRun());

    // A new model over the same preferences (the next start) still reads no first run.
    GdprModel nextStart(storage);
    EXPECT_FALSE(nextStart.FirstRun());
    EXPECT_EQ(Preferences::GetInt("FirstRun"), 1);
}

TEST_F(GdprModelTest, ValuesAreStoredAsIntsUnderTheirKeys)
{
    model.SetDialogShown(false);
    model.SetShareAdvertisementData(true);
    model.SetShareAnalyticsAndSupportData(false);
    model.SetAcceptPrivacyPolicy(true);
    model.SetDialogType(DialogType::CCPA);

    for (const char* key : {"DialogShown", "ShareAdvertisementData", "ShareAnalyticsAndSupportData",
                            "AcceptPrivacyPolicy", "DialogType"})
        EXPECT_TRUE(Preferences::HasKey(key)) << key;
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Preferences::GetInt("DialogShown", -1), 0);
    EXPECT_EQ(Preferences::GetInt("ShareAdvertisementData", -1), 1);
    EXPECT_EQ(Preferences::GetInt("ShareAnalyticsAndSupportData", -1), 0);
    EXPECT_EQ(Preferences::GetInt("AcceptPrivacyPolicy", -1), 1);
    EXPECT_EQ(Preferences::GetInt("DialogType", -1), 2);

    // Shown counts the key, not its value.
    EXPECT_TRUE(model.DialogShown());
    EXPECT_EQ(model.DialogType(), DialogType::CCPA);
}

// Reading compares with exactly 1 and does not treat nonzero as true, so 2 and -1 both read false.
TEST_F(GdprModelTest, OnlyTheStoredOneReadsTrue)
{
    for (const auto& [stored, reads] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}, {-1, false}})
    {
        Preferences::SetInt("AcceptPrivacyPolicy", stored);
        EXPECT_EQ(model.AcceptPrivacyPolicy(), reads) << stored;
    }
}

// Even writing false raises the event. The first write comes when only advertising is stored,
// giving "ads+-"; by the second, analytics is stored too, giving "ads+analytics".
TEST_F(GdprModelTest, EveryAcceptanceWriteRaisesWithTheStoredChoices)
{
    std::vector<std::string> calls;
    model.AddPrivacyPolicyAccepted(
        [&](bool ads, bool analytics)
        { calls.push_back(std::string(ads ? "ads" : "-") + (analytics ? "+analytics" : "+-")); });
    model.SetShareAdvertisementData(true);
    model.SetAcceptPrivacyPolicy(false);
    model.SetShareAnalyticsAndSupportData(true);
    model.SetAcceptPrivacyPolicy(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"ads+-", "ads+analytics"}));
}

// Once acceptance is stored, adding returns 0 and the handler is not kept, so even a further
// acceptance write does not call it. Handlers must therefore be added before the player accepts.
TEST_F(GdprModelTest, AHandlerAddedAfterAcceptanceIsDropped)
{
    model.SetAcceptPrivacyPolicy(true);
    int late = 0;
    EXPECT_EQ(model.AddPrivacyPolicyAccepted([&](bool, bool) { ++late; }), 0u);
    model.SetAcceptPrivacyPolicy(true);
    EXPECT_EQ(late, 0);
}

// Each handler records the new value and what the model still holds. Advertising starts as true,
// so setting false reads "ads 0 over 1". A handler must use its argument, because the getter still
// gives the old value.
TEST_F(GdprModelTest, NotifyingSettersRaiseBeforeTheyStore)
{
    std::vector<std::string> seen;
    model.SetShareAdvertisementData(true);
    model.ShareAdvertisementDataChanged.Add(
        [&](bool value)
        {
            seen.push_back("ads " + std::to_string(value) + " over " +
                           std::to_string(model.ShareAdvertisementData()));
        });
    model.ShareAnalyticsDataChanged.Add(
        [&](bool value)
        {
            seen.push_back("analytics " + std::to_string(value) + " over " +
                           std::to_string(model.ShareAnalyticsAndSupportData()));
        });
    model.SetShareAdvertisementDataNotify(false);
    model.SetShareAnalyticsAndSupportDataNotify(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"ads 0 over 1", "analytics 1 over 0"}));
    // Once the setters have returned, the new values can be read back.
    EXPECT_FALSE(model.ShareAdvertisementDataNotify());
    EXPECT_TRUE(model.ShareAnalyticsAndSupportDataNotify());
}
} // namespace
