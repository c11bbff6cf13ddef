#include "crafting/level/LevelsConfig.h"

void Level::RegisterFields(engine::TypeBuilder<Level>& t)
{
    t.Field("m_level_id", &Level::m_level_id);
}

void LevelsConfig::RegisterFields(engine::TypeBuilder<LevelsConfig>& t)
{
    t.Field("m_levels", &LevelsConfig::m_levels);
}
