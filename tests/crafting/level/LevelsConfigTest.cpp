/*
 * Checks how the level list turns the level index, a replay request and the bonus flag into a
 * level and a model template to play. The fixture fills the list with made-up levels; the
 * parameterised tests set the GameData globals, call GetLevelModel once and then read what it left
 * behind: the current level, the flag and the recorded navigation calls. That call both chooses
 * and has side effects, so the order matters. The last test loads the real level asset instead and
 * inspects its data directly.
 */
#include "crafting/RoadTestSupport.h"

#include "core/save/ITrophyShelf.h"
#include "core/save/TrophyViewData.h"
#include "crafting/level/BonusData.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{

/// Ten levels "level0" ... "level9" with base templates "Base<i>"; levels 2 and 5 also have a bonus
/// template "Bonus<i>" and an offer "Offer<i>".
class LevelsConfigTest : public roadtest::RoadTest
{
  protected:
    LevelsConfigTest()
    {
        // The callback hands out the address of a fixture member, so it may only be used while
        // this fixture is alive.
        DataStoreAge::SetTrophyShelf([this] { return &shelf; });
        Build({});
        for (int i = 0; i < 10; ++i)
        {
            Level level;
            level.m_level_id = "level" + std::to_string(i);
            level.m_baseModel = engine::TemplateRef("Base" + std::to_string(i));
            if (i == 2 || i == 5)
            {
                // The two bonus levels share a two-element array: slot 0 belongs to level 2 and
                // slot 1 to level 5. The level keeps a pointer into it, so the array must outlive
                // the list's use.
                offers[i == 2 ? 0 : 1].SetName("Offer" + std::to_string(i));
                level.m_bonusModel = engine::TemplateRef("Bonus" + std::to_string(i));
                level.bonusData = &offers[i == 2 ? 0 : 1];
            }
            levelList.m_levels.push_back(level);
        }
    }

    std::vector<std::string> BonusCalls()
    {
        std::vector<std::string> calls;
        // Road() records more than navigation. rfind with position 0 matches only at the start of
        // a line, so a line that merely contains "nav." further on is left out.
        for (const std::string& line : Road())
            if (line.rfind("nav.", 0) == 0)
                calls.push_back(line);
        return calls;
    }

    /// The trophy files' view of the level list.
    class Shelf : public ITrophyShelf
    {
      public:
        // Keeps a reference instead of a copy, so the shelf follows later changes to the list,
        // such as the levels pushed after it was built.
        explicit Shelf(const LevelsConfig& levels) : m_levels(levels) {}
        int LevelCount() const override { return static_cast<int>(m_levels.m_levels.size()); }
        std::string LevelId(int position) const override
        {
            return m_levels.m_levels.at(static_cast<size_t>(position)).m_level_id;
        }
        std::string GetNameById(int position) const override { return LevelId(position); }
        bool IsTrophyExist(const TrophyViewData&) const override { return true; }

      private:
        const LevelsConfig& m_levels;
    };

    BonusData offers[2];
    // Bound to the inherited list, which is already constructed when this member is initialised.
    Shelf shelf{levelList};
};

struct ChoiceCase
{
    // One choice of level. A restarted value of -1 asks for no replay, and expectedId is both the
    // position in the list and the number at the end of the level's id and template name.
    const char* name;
    int levelIndex;
    int restarted;
    int expectedId;
};

class LevelChoice : public LevelsConfigTest, public ::testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(LevelChoice, IndexModuloTheCountOrTheReplayedLevel)
{
    const ChoiceCase& c = GetParam();
    GameData::LeveIndex()->SetValue(c.levelIndex);
    GameData::RestartedLevelID = c.restarted;
    // Must run before the current-level getters below are checked, because they are expected to
    // report the level this call chose.
    const engine::TemplateRef chosen = levelList.GetLevelModel();
    EXPECT_EQ(levelList.CurrentLevelID(), c.expectedId);
    ASSERT_NE(levelList.CurrentLevel(), nullptr);
    EXPECT_EQ(levelList.CurrentLevel()->LevelID(), "level" + std::to_string(c.expectedId));
    EXPECT_EQ(chosen.Name(), "Base" + std::to_string(c.expectedId));
}

// With ten levels, index 12 gives 12 - 10 = 2 and index -1 wraps to 9 instead of staying negative.
// A replay of 4 beats index 7, while a replay of 10 is one past the last position and gives level
// 0, not level 7.
INSTANTIATE_TEST_SUITE_P(Rows, LevelChoice,
                         ::testing::Values(ChoiceCase{"first", 0, -1, 0}, ChoiceCase{"last", 9, -1, 9},
                                           ChoiceCase{"twelveRepeatsTheList", 12, -1, 2},
                                           ChoiceCase{"negativeIndexStaysInside", -1, -1, 9},
                                           ChoiceCase{"replayWinsOverTheIndex", 7, 4, 4},
                                           ChoiceCase{"replayOutsideTheListPlaysTheFirst", 7, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BonusCase
{
    const char* name;
    int levelIndex;
    bool flag;
    bool trophyOnBonus; // level 2 is replayed from a trophy won on its bonus model
    // The template name expected, then the flag and the exact navigation calls that the choice
    // must leave behind.
    const char* model;
    bool flagAfter;
    std::vector<std::string> navCalls;
};

class BonusRules : public LevelsConfigTest, public ::testing::WithParamInterface<BonusCase>
{
};

TEST_P(BonusRules, BonusModelOfferOrClearedFlag)
{
    const BonusCase& c = GetParam();
    GameData::LeveIndex()->SetValue(c.levelIndex);
    GameData::isBonusLevel = c.flag;
    if (c.trophyOnBonus)
    {
        TrophyViewData record;
        // The name has to equal the id of the level being replayed, here position 2, for the
        // record to describe that level.
        record.levelName = "level2";
        record.isBonusLevel = true;
        GameData::SetTrophyData(record);
        GameData::RestartedLevelID = 2;
    }
    // This call may change the flag and open the offer, so both are read only afterwards.
    EXPECT_EQ(levelList.GetLevelModel().Name(), c.model);
    EXPECT_EQ(GameData::isBonusLevel, c.flagAfter);
    EXPECT_EQ(BonusCalls(), c.navCalls);
}

// Level 2 has a bonus model: with the flag off it plays the base and makes the offer, and with the
// flag on it plays the bonus without a second offer. Index 12 lands on level 2 too. A bonus trophy
// turns the flag on by itself, and level 3, having no bonus model, turns it off.
INSTANTIATE_TEST_SUITE_P(
    Rows, BonusRules,
    ::testing::Values(
        BonusCase{
            "offeredWhenTheFlagIsOff", 2, false, false, "Base2", false, {"nav.LoadingBonusView(Offer2)"}},
        BonusCase{"playedWhenAccepted", 12, true, false, "Bonus2", true, {}},
        BonusCase{"replayOfABonusTrophy", 0, false, true, "Bonus2", true, {}},
        BonusCase{"noBonusModelClearsAPendingFlag", 3, true, false, "Base3", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelsConfigTest, AnEmptyListChoosesNothingAndSaysSo)
{
    // A remainder by a count of zero is undefined in C++, so the empty list needs its own way out
    // before the index is wrapped.
    levelList.m_levels.clear();
    EXPECT_FALSE(levelList.GetLevelModel());
    EXPECT_EQ(levelList.CurrentLevel(), nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "level list is empty"));
}

/// The shipped list: ten levels, ids safe in file names and unique, every template a ball model, at
/// least three bonus levels with an offer whose sprites and shop items are all set.
TEST(ShippedLevels, TenDistinctLevelsWithBonusOffers)
{
    engine::testing::World world;
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
    auto* levels = engine::Resources::Load<LevelsConfig>("Levels/LevelsConfig");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->m_levels.size(), 10u);
    std::vector<std::string> ids;
    int bonus = 0;
    for (const Level& level : levels->m_levels)
    {
        EXPECT_FALSE(level.m_level_id.empty());
        // isalnum is undefined for negative values other than EOF, so a char that may be signed is
        // cast first.
        for (char ch : level.m_level_id)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') << level.m_level_id;
        // Counted before the id is added; the other way round each id would find itself.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), level.m_level_id), 0) << level.m_level_id;
        ids.push_back(level.m_level_id);
        EXPECT_TRUE(level.m_baseModel) << level.m_level_id;
        if (level.m_bonusModel)
        {
            ++bonus;
            const BonusData* data = level.BonusData();
            // Stops the test here, because the lines below dereference the offer.
            ASSERT_NE(data, nullptr) << level.m_level_id;
            EXPECT_TRUE(data->ColorSprite() && data->FoilSprite() && data->PatternSprite() &&
                        data->OrdinarySprite() && data->BonusSprite())
                << level.m_level_id;
            EXPECT_FALSE(data->BonusItems().empty()) << level.m_level_id;
            for (const auto& item : data->BonusItems())
                EXPECT_NE(item.Get(), nullptr) << level.m_level_id;
        }
    }
    EXPECT_GE(bonus, 3);
}

} // namespace
