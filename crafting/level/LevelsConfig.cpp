/*
 * Chooses the level to play and which of its two models to show. GetLevelModel sets m_levelId from
 * the replayed level or the saved index, then GetModel reads that level through CurrentLevel and
 * picks the template. The choice also writes GameData::isBonusLevel and may put the bonus offer on
 * the navigation popup, so asking for a model has side effects.
 */
#include "crafting/level/LevelsConfig.h"

#include "core/save/TrophyViewData.h"
#include "core/state/GameData.h"
#include "crafting/flow/LevelScreens.h"
#include "engine/core/Console.h"
#include "screens/menu/PopupNav.h"

void Level::RegisterFields(engine::TypeBuilder<Level>& t)
{
    t.Field("m_level_id", &Level::m_level_id);
    t.Field("m_baseModel", &Level::m_baseModel);
    t.Field("m_bonusModel", &Level::m_bonusModel);
    t.Field("bonusData", &Level::bonusData);
}

const Level* LevelsConfig::CurrentLevel() const
{
    if (m_levelId < 0 || m_levelId >= static_cast<int>(m_levels.size()))
        return nullptr;
    return &m_levels[static_cast<size_t>(m_levelId)];
}

engine::TemplateRef LevelsConfig::GetLevelModel()
{
    // Set before anything can fail, so an empty list or an unknown replayed level leaves the index
    // at 0.
    m_levelId = 0;
    if (m_levels.empty())
    {
        engine::Console::LogError("LevelsConfig: the level list is empty");
        return {};
    }
    const int count = static_cast<int>(m_levels.size());
    bool isBonusTrophy = false;
    // A negative RestartedLevelID means no level is being replayed.
    if (GameData::RestartedLevelID < 0)
    {
        // A negative index (a damaged save) still lands inside the list.
        const int index = GameData::LeveIndex()->Value();
        // C++ remainders keep the sign of the index, hence the second step: with 5 levels, 7 gives
        // 2, while -1 gives -1, then 4.
        m_levelId = ((index % count) + count) % count;
    }
    else if (GameData::RestartedLevelID < count)
    {
        m_levelId = GameData::RestartedLevelID;
        auto trophy = GameData::GetTrophyData(m_levels[static_cast<size_t>(m_levelId)].m_level_id);
        // A level without a trophy record counts as not won as a bonus.
        isBonusTrophy = trophy && trophy->isBonusLevel;
    }
    else
    {
        engine::Console::LogError("LevelsConfig: the replayed level " +
                                  std::to_string(GameData::RestartedLevelID) +
                                  " is not in the list; playing the first level");
    }
    return GetModel(GameData::isBonusLevel, isBonusTrophy);
}

engine::TemplateRef LevelsConfig::GetModel(bool isBonusLevel, bool isBonusTrophy)
{
    const Level* level = CurrentLevel();
    if (!level)
        return {};
    if (level->m_bonusModel)
    {
        if (isBonusLevel || isBonusTrophy)
        {
            // Needed for a replayed bonus trophy, where the flag may still be false although the
            // bonus model is played.
            GameData::isBonusLevel = true;
            return level->m_bonusModel;
        }
        // The popup is null in a scene without screens; the base model is returned all the same.
        if (PopupNav* nav = crafting::LevelScreen<PopupNav>())
            nav->LoadingBonusView(level->bonusData.Get());
        return level->m_baseModel;
    }
    // With no bonus model, a flag left set by an earlier level must not mark this one as a bonus.
    GameData::isBonusLevel = false;
    return level->m_baseModel;
}

void LevelsConfig::RegisterFields(engine::TypeBuilder<LevelsConfig>& t)
{
    t.Field("m_levels", &LevelsConfig::m_levels);
    t.Field("m_levelId", &LevelsConfig::m_levelId);
    t.Property("Levels", &LevelsConfig::Levels);
    t.Property("CurrentLevelID", &LevelsConfig::CurrentLevelID);
}
