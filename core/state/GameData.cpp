/*
 * Hands out saved player values from DataStoreAge and computes days, stars, money and result
 * marks. Some getters go through a static pointer that is filled on first use; the others ask the
 * store on each call. Callers of a cached getter share one object, so a change made through one
 * pointer is seen by the other holders.
 */
#include "core/state/GameData.h"

#include "core/config/GlobalConfig.h"
#include "core/utils/TimeUtils.h"

#include <cmath>
#include <limits>

namespace
{

// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kTicksTo1970 = 621'355'968'000'000'000;
constexpr int64_t kTicksPerDay = 864'000'000'000;

std::shared_ptr<EventNumber<int>> s_levelIndex;
std::shared_ptr<EventNumber<double>> s_money;
std::shared_ptr<EventNumber<double>> s_replayCoins;
std::shared_ptr<EventNumber<bool>> s_vibrateOn;
std::shared_ptr<EventNumber<bool>> s_instagram;
std::shared_ptr<EventNumber<bool>> s_rateUs;
std::shared_ptr<TrophyList> s_trophies;

template <typename T> std::shared_ptr<EventNumber<T>> Stored(const char* key, T defaultValue)
{
    return DataStoreAge::GetData(key, std::make_shared<EventNumber<T>>(defaultValue));
}

template <typename T>
std::shared_ptr<EventNumber<T>> Cached(std::shared_ptr<EventNumber<T>>& cache, const char* key,
                                       T defaultValue)
{
    // Key and default matter only while the cache is empty; afterwards the kept pointer is
    // returned without asking the store, so a new cached value also needs a line in ResetForTests.
    if (!cache)
        cache = Stored(key, defaultValue);
    return cache;
}

} // namespace

std::shared_ptr<EventNumber<int>> GameData::LeveIndex()
{
    return Cached(s_levelIndex, "LevelIndex", 0);
}

std::shared_ptr<EventNumber<double>> GameData::Money()
{
    return Cached(s_money, "Money", 0.0);
}

std::shared_ptr<EventNumber<double>> GameData::ReplayCoins()
{
    return Cached(s_replayCoins, "ReplayCoins", 0.0);
}

std::shared_ptr<EventNumber<int>> GameData::ProgressDoneCount()
{
    return Stored("ProgressDoneCount", 0);
}

std::shared_ptr<EventNumber<int>> GameData::OpenChestLevelIndex()
{
    return Stored("OpenChestLevelIndex", 0);
}

std::shared_ptr<EventNumber<int>> GameData::UnlockedTrophies()
{
    return Stored(DataStoreAge::UnlockedTrophiesKey, 0);
}

std::shared_ptr<EventNumber<int>> GameData::LevelAttemptsCount()
{
    return Stored("LevelAttemptsCount", 1);
}

std::shared_ptr<EventNumber<int>> GameData::SessionCount()
{
    return Stored("SessionCount", 0);
}

std::shared_ptr<EventNumber<int64_t>> GameData::LastPlayedDayIndex()
{
    return Stored("LastPlayedDayIndex", int64_t(0));
}

std::shared_ptr<EventNumber<bool>> GameData::VibrateOn()
{
    return Cached(s_vibrateOn, "Vibrate", true);
}

std::shared_ptr<EventNumber<bool>> GameData::IsInstagramSubscribed()
{
    return Cached(s_instagram, "Instagram", false);
}

std::shared_ptr<EventNumber<bool>> GameData::RateUsShown()
{
    return Cached(s_rateUs, "RateUs", false);
}

std::shared_ptr<EventNumber<bool>> GameData::IsFirstInstall()
{
    return Stored("IsFirstInstall", true);
}

std::shared_ptr<TrophyList> GameData::TrophiesData()
{
    if (!s_trophies)
        s_trophies = DataStoreAge::GetData("TrophiesData", std::make_shared<TrophyList>());
    return s_trophies;
}

int64_t GameData::CurrentDayIndex()
{
    return DayIndexOfTicks(TimeUtils::CurrentTicks());
}

int64_t GameData::DayIndexOfTicks(int64_t localTicksSince1970)
{
    // The shift comes before the division so that times before 1970 also round down: tick 0 gives
    // day 719162 and tick -1 gives 719161, while dividing first would put both on the same day.
    return (localTicksSince1970 + kTicksTo1970) / kTicksPerDay;
}

float GameData::PercentIncreaseProgress()
{
    // For counts from 0 up, adding 2 keeps the share at one half or less: 0 done gives 0.5 and 3
    // done give 0.2.
    return 1.0f / static_cast<float>(ProgressDoneCount()->Value() + 2);
}

int GameData::GetStar(float percentHammer, float percentPolish, float percentScale, float percentDone)
{
    int stars = 0;
    // For example, hammer 0.99, polish 0.98, scale 0.5 and done 2.7 give two stars here and two
    // more below, 4 in all.
    for (float percent : {percentHammer, percentScale, percentPolish})
        if (percent >= MIN_PERCENT_TO_GET_STAR)
            ++stars;
    // NaN compares false and adds nothing; huge values saturate instead of overflowing.
    if (percentDone > 0)
    {
        // The cap leaves room for the three stars that may already be counted, so the sum cannot
        // overflow.
        const float whole = std::floor(percentDone);
        stars += whole >= static_cast<float>(std::numeric_limits<int>::max() - 3)
                     ? std::numeric_limits<int>::max() - 3
                     : static_cast<int>(whole);
    }
    return stars;
}

int GameData::GetMoney(int star, float multiplier)
{
    // With the default limits, 3 stars at multiplier 1 give 3 / 5 x 500 = 300, and 1 star at
    // multiplier 0.125 gives 12.5, which rounds to 12.
    const float value =
        static_cast<float>(star) / static_cast<float>(MaxStar) * static_cast<float>(MaxPrice) * multiplier;
    // nearbyint rounds ties to even under the default rounding mode.
    const float rounded = std::nearbyint(value);
    // The negated test also catches NaN, which a plain <= would let through to the cast, where the
    // result is undefined.
    if (!(rounded > static_cast<float>(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    // The int maximum becomes 2147483648 as a float, so >= stops the first value that the cast
    // cannot hold.
    if (rounded >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

const ResultMark* GameData::GetResultMarkFromPercent(float p)
{
    // The result points into the configuration's own list and is valid only while that list is
    // unchanged.
    const GlobalConfig* config = GlobalConfig::Instance();
    return config ? GetResultMarkFromPercent(config->resultMarks, p) : nullptr;
}

std::string GameData::GetMessageFromStar(int star)
{
    if (star < 2)
        return "OKAY!";
    if (star == 2)
        return "COOL!";
    return "Awesome!";
}

std::shared_ptr<TrophyViewData> GameData::GetTrophyData(const std::string& levelName)
{
    return DataStoreAge::GetTrophyViewData(levelName);
}

void GameData::SetTrophyData(const TrophyViewData& record)
{
    DataStoreAge::SetTrophyData(record);
}

void GameData::ResetForTests()
{
    // Only the cached getters have pointers to drop, and the save itself is not changed here. The
    // values set below repeat the defaults in the class and must change with them.
    s_levelIndex.reset();
    s_money.reset();
    s_replayCoins.reset();
    s_vibrateOn.reset();
    s_instagram.reset();
    s_rateUs.reset();
    s_trophies.reset();
    isBonusLevel = false;
    RestartedLevelID = -1;
    SubLevelIndex = 0;
    isShowLevelForce = false;
    justClosePopupResult = false;
    MaxStar = 5;
    MaxPrice = 500;
}
