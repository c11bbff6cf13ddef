/*
 * Checks the values GameData keeps in the save store and the formulas beside them. Getters fetch
 * their value by key and store a default on first read; some then hold on to the object they got,
 * others ask the store each time. Tests that touch stored values run on the SaveTest fixture,
 * which gives them a store of their own. The formula tests depend only on their arguments, apart
 * from one look at the clock, and need no fixture.
 */
#include "core/state/GameData.h"
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SaveTestSupport.h"

// Adds nothing to SaveTest; it only gives these tests their own suite name.
class GameDataTest : public SaveTest
{
};

// For each getter the key must be missing before the read and present after it, which ties the
// property to its key and its default at once.
TEST_F(GameDataTest, KeysAndDefaults)
{
    struct Row
    {
        const char* key;
        std::function<std::string()> read; // the value as text, read through the property
        const char* expected;
    };
    const auto text = [](auto number) { return engine::ToText(number->Value()); };
    const std::vector<Row> rows = {
        {"LevelIndex", [&] { return text(GameData::LeveIndex()); }, "0"},
        {"Money", [&] { return text(GameData::Money()); }, "0"},
        {"ReplayCoins", [&] { return text(GameData::ReplayCoins()); }, "0"},
        {"ProgressDoneCount", [&] { return text(GameData::ProgressDoneCount()); }, "0"},
        {"OpenChestLevelIndex", [&] { return text(GameData::OpenChestLevelIndex()); }, "0"},
        {"UnlockedTrophies", [&] { return text(GameData::UnlockedTrophies()); }, "0"},
        {"LevelAttemptsCount", [&] { return text(GameData::LevelAttemptsCount()); }, "1"},
        {"SessionCount", [&] { return text(GameData::SessionCount()); }, "0"},
        {"LastPlayedDayIndex",
         [&] { return engine::ToText(static_cast<long long>(GameData::LastPlayedDayIndex()->Value())); },
         "0"},
        {"Vibrate", [&] { return text(GameData::VibrateOn()); }, "True"},
        {"Instagram", [&] { return text(GameData::IsInstagramSubscribed()); }, "False"},
        {"RateUs", [&] { return text(GameData::RateUsShown()); }, "False"},
        {"IsFirstInstall", [&] { return text(GameData::IsFirstInstall()); }, "True"},
        {"TrophiesData", [] { return engine::ToText(static_cast<int>(GameData::TrophiesData()->size())); },
         "0"},
    };
    for (const Row& row : rows)
    {
        EXPECT_FALSE(DataStoreAge::CurrentData().dict.ContainsKey(row.key)) << row.key;
        EXPECT_EQ(row.read(), row.expected) << row.key;
        EXPECT_TRUE(DataStoreAge::CurrentData().dict.ContainsKey(row.key)) << row.key;
    }
    // An equal count shows that no getter stored a further key besides its own.
    EXPECT_EQ(DataStoreAge::CurrentData().dict.Count(), rows.size());
}

TEST_F(GameDataTest, CachedAndUncachedGettersAnswerTheStoredObject)
{
    EXPECT_EQ(GameData::LeveIndex(), GameData::LeveIndex());
    EXPECT_EQ(GameData::ProgressDoneCount(), GameData::ProgressDoneCount());
    // A replaced value is seen by uncached getters at once; cached ones keep the first object.
    const auto cached = GameData::Money();
    DataStoreAge::SetData("Money", std::make_shared<EventNumber<double>>(9));
    DataStoreAge::SetData("ProgressDoneCount", std::make_shared<EventNumber<int>>(3));
    // The cached getter still answers the first object, so the 9 stored above is not seen through
    // it. Code that replaces a value under such a key does not reach users of the getter.
    EXPECT_EQ(GameData::Money(), cached);
    EXPECT_EQ(GameData::ProgressDoneCount()->Value(), 3);
}

TEST_F(GameDataTest, ProcessValuesStartAsGiven)
{
    EXPECT_FALSE(GameData::isBonusLevel);
    EXPECT_EQ(GameData::RestartedLevelID, -1);
    EXPECT_EQ(GameData::SubLevelIndex, 0);
    EXPECT_FALSE(GameData::isShowLevelForce);
    EXPECT_FALSE(GameData::justClosePopupResult);
    EXPECT_EQ(GameData::MaxStar, 5);
    EXPECT_EQ(GameData::MaxPrice, 500);
    // These are plain statics outside the save, and reading them must not trigger a load.
    EXPECT_FALSE(DataStoreAge::IsDataLoaded());
}

// Each of the first three values gives one star from 0.98 up, and the whole part of done is added.
// For 0.98, 0.5, 0.979 and 0.9 that is 1 + 0 + 0 + 0 = 1. A negative or NaN done adds nothing, and
// the sum is not capped at MaxStar: 7.5 gives 7.
TEST(GameDataFormulas, GetStar)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        float hammer, polish, scale, done;
        int stars;
    };
    for (const Row& r : std::vector<Row>{{1, 1, 1, 2, 5},
                                         {0.98f, 0.5f, 0.979f, 0.9f, 1},
                                         {0, 0, 0, -3, 0},
                                         {0, 0, 0, 2.7f, 2},
                                         {0, 0, 0, nan, 0},
                                         {0.98f, 0.98f, 0.98f, 0, 3},
                                         {0, 1, 0, 1, 2},
                                         {0, 0, 0, 7.5f, 7}})
        EXPECT_EQ(GameData::GetStar(r.hammer, r.polish, r.scale, r.done), r.stars)
            << r.hammer << " " << r.polish << " " << r.scale << " " << r.done;
}

TEST(GameDataFormulas, GetMoneyRoundsTiesToEven)
{
    struct Row
    {
        int star;
        float multiplier;
        int money;
    };
    // The amount is star x 100 x multiplier, with halves going to the even neighbour: 12.5 gives
    // 12, 37.5 gives 38. The 0.025f row also depends on float arithmetic: the product rounds to
    // exactly 2.5 and gives 2, while in double it would stay slightly above and give 3. Seven
    // stars give 700, so MaxPrice does not limit the result.
    for (const Row& r : std::vector<Row>{{3, 1, 300},
                                         {3, 1.5f, 450},
                                         {5, 1, 500},
                                         {0, 1, 0},
                                         {1, 1.5f, 150},
                                         {1, 0.125f, 12}, // 12.5
                                         {3, 0.125f, 38}, // 37.5
                                         {1, 0.025f, 2},  // 2.5
                                         {7, 1, 700}})
        EXPECT_EQ(GameData::GetMoney(r.star, r.multiplier), r.money) << r.star << " x " << r.multiplier;
}

TEST(GameDataFormulas, CurrentDayIndex)
{
    struct Row
    {
        int64_t ticksSince1970;
        int64_t day;
    };
    // Ticks of 100 nanoseconds in a day: 86,400 seconds x 10,000,000.
    const int64_t day = 864'000'000'000;
    // The index is 719,162 plus the whole days since 1970, rounded down: 719,162 + 19,723 =
    // 738,885. One tick before 1970 must give 719,161, which a division that truncates toward zero
    // would miss.
    for (const Row& r : std::vector<Row>{{0, 719'162},
                                         {day - 1, 719'162},
                                         {day, 719'163},
                                         {-1, 719'161},
                                         {day * 19'723, 738'885}}) // 2024-01-01
        EXPECT_EQ(GameData::DayIndexOfTicks(r.ticksSince1970), r.day) << r.ticksSince1970;
    const int64_t now = GameData::CurrentDayIndex();
    // The clock moves on, so only a lower bound can be checked.
    EXPECT_GE(now, 738'885);
}

// The share is 1 / (done + 2): none done gives 1/2, eight done give 1/10. It reads the stored
// count, hence the fixture.
TEST_F(GameDataTest, PercentIncreaseProgress)
{
    for (const auto& [done, percent] :
         std::vector<std::pair<int, float>>{{0, 0.5f}, {1, 1.0f / 3}, {2, 0.25f}, {8, 0.1f}})
    {
        GameData::ProgressDoneCount()->SetValue(done);
        EXPECT_FLOAT_EQ(GameData::PercentIncreaseProgress(), percent) << done;
    }
}

TEST(GameDataFormulas, ResultMarks)
{
    struct Mark
    {
        std::string name;
        float percentMin, percentMax;
    };
    // The ranges overlap on purpose. Both ends belong to a range and the first match in list order
    // wins, so 0.45 and 0.5 give MarkBad, and 0.9 gives MarkGood although MarkBest starts there.
    const std::vector<Mark> marks = {{"MarkBad", -1, 0.5f}, {"MarkGood", 0.4f, 0.9f}, {"MarkBest", 0.9f, 1}};
    for (const auto& [p, name] : std::vector<std::pair<float, std::string>>{{0.45f, "MarkBad"},
                                                                            {0.5f, "MarkBad"},
                                                                            {0.51f, "MarkGood"},
                                                                            {0.9f, "MarkGood"},
                                                                            {1, "MarkBest"},
                                                                            {1.5f, ""}})
    {
        const Mark* mark = GameData::GetResultMarkFromPercent(marks, p);
        // A percentage outside all the ranges, such as 1.5, yields null, which is compared here as
        // an empty name.
        EXPECT_EQ(mark ? mark->name : "", name) << p;
    }
}

// Below two stars the text is the same as for none, two has its own, and three and five share the
// last one.
TEST(GameDataFormulas, GetMessageFromStar)
{
    for (const auto& [star, text] : std::vector<std::pair<int, std::string>>{
             {0, "OKAY!"}, {1, "OKAY!"}, {2, "COOL!"}, {3, "Awesome!"}, {5, "Awesome!"}})
        EXPECT_EQ(GameData::GetMessageFromStar(star), text) << star;
}
