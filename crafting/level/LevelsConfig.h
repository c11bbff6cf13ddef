#pragma once

#include "crafting/level/BonusData.h"
#include "engine/content/Asset.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

/// One level of the list: its name, the model template to craft and, optionally, the bonus model with
/// its offer.
struct Level
{
    /// The level's name: its test area, trophy file and trophy record (plain, safe in file names).
    std::string m_level_id;
    engine::TemplateRef m_baseModel;
    /// Empty when the level has no bonus version.
    engine::TemplateRef m_bonusModel;
    engine::Ref<::BonusData> bonusData;

    const std::string& LevelID() const { return m_level_id; }
    const engine::TemplateRef& BaseModel() const { return m_baseModel; }
    const engine::TemplateRef& BonusModel() const { return m_bonusModel; }
    ::BonusData* BonusData() const { return bonusData.Get(); }

    static void RegisterFields(engine::TypeBuilder<Level>& t);
};

/// The level list. Before a level's model is shown it chooses the level: the replayed trophy level when
/// there is one, else the saved level index modulo the number of levels; and whether it is played as
/// a bonus level.
class LevelsConfig : public engine::Asset
{
  public:
    const std::vector<Level>& Levels() const { return m_levels; }
    int CurrentLevelID() const { return m_levelId; }
    /// The chosen level; null while the list is empty.
    const Level* CurrentLevel() const;

    /// Chooses the level to play and returns its template (empty when the list is empty).
    engine::TemplateRef GetLevelModel();
    /// The template of the chosen level: the bonus model when the level has one and the bonus flag or
    /// isBonusTrophy holds (which sets the flag); otherwise the base model, offering the bonus when
    /// there is one and clearing the flag when there is none.
    engine::TemplateRef GetModel(bool isBonusLevel, bool isBonusTrophy);

    static void RegisterFields(engine::TypeBuilder<LevelsConfig>& t);

    /// The levels in game order (also the order of the trophy slots and files).
    std::vector<Level> m_levels;
    /// Index into m_levels of the level being shown.
    int m_levelId = 0;
};
