#pragma once

#include "core/save/DataStoreAge.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ResultMark;

/// The player's saved progress and the facts of the running process, over the game save. Every saved value
/// is an evented value under a fixed key, created with its default on first read and changed in place by
/// the caller (which does not mark the save dirty). Main thread only.
class GameData
{
  public:
    // Saved values: the object held in the save.
    static std::shared_ptr<EventNumber<int>> LeveIndex();
    static std::shared_ptr<EventNumber<double>> Money();
    static std::shared_ptr<EventNumber<double>> ReplayCoins();
    static std::shared_ptr<EventNumber<int>> ProgressDoneCount();
    static std::shared_ptr<EventNumber<int>> OpenChestLevelIndex();
    static std::shared_ptr<EventNumber<int>> UnlockedTrophies();
    static std::shared_ptr<EventNumber<int>> LevelAttemptsCount();
    static std::shared_ptr<EventNumber<int>> SessionCount();
    static std::shared_ptr<EventNumber<int64_t>> LastPlayedDayIndex();
    static std::shared_ptr<EventNumber<bool>> VibrateOn();
    static std::shared_ptr<EventNumber<bool>> IsInstagramSubscribed();
    static std::shared_ptr<EventNumber<bool>> RateUsShown();
    static std::shared_ptr<EventNumber<bool>> IsFirstInstall();
    static std::shared_ptr<TrophyList> TrophiesData();

    /// Local days since the start of year 1 now (local ticks / ticks per day, truncated).
    static int64_t CurrentDayIndex();
    /// The day index of a local time given in ticks of 100 ns since 1970-01-01 00:00 local time.
    static int64_t DayIndexOfTicks(int64_t localTicksSince1970);
    /// Share of the progress bar one finished level adds: 1 / (ProgressDoneCount + 2).
    static float PercentIncreaseProgress();

    // Values of the running process only (never saved; kept across scene reloads).
    static inline bool isBonusLevel = false;
    static inline int RestartedLevelID = -1;
    static inline int SubLevelIndex = 0;
    static inline bool isShowLevelForce = false;
    static inline bool justClosePopupResult = false;
    static inline int MaxStar = 5;
    static inline int MaxPrice = 500;

    static constexpr float MIN_PERCENT_TO_GET_STAR = 0.98f;
    static constexpr float MinPercentToNext = 0.72f;
    static constexpr float FakePercent = 1.05f;

    /// One star for each of hammer, scale and polish of at least 0.98, plus floor(percentDone) when
    /// positive; no upper clamp.
    static int GetStar(float percentHammer, float percentPolish, float percentScale, float percentDone);
    /// star / MaxStar x MaxPrice x multiplier in single precision, rounded with ties to even.
    static int GetMoney(int star, float multiplier);
    /// The first mark whose range (percentMin, percentMax] contains p, in list order; null when none.
    template <typename Mark>
    static const Mark* GetResultMarkFromPercent(const std::vector<Mark>& marks, float p);
    /// The same over GlobalConfig.resultMarks; null when none contains p or the configuration is missing.
    static const ResultMark* GetResultMarkFromPercent(float p);
    /// "OKAY!" below 2 stars, "COOL!" at 2, "Awesome!" above.
    static std::string GetMessageFromStar(int star);

    /// The trophy of a level, or null.
    static std::shared_ptr<TrophyViewData> GetTrophyData(const std::string& levelName);
    /// Keeps the trophy and writes its file at once.
    static void SetTrophyData(const TrophyViewData& record);

    /// Forgets the cached values and resets the process values (tests: a new process).
    static void ResetForTests();
};

template <typename Mark>
const Mark* GameData::GetResultMarkFromPercent(const std::vector<Mark>& marks, float p)
{
    for (const Mark& mark : marks)
        if (mark.percentMin < p && p <= mark.percentMax)
            return &mark;
    return nullptr;
}
