#include "crafting/trophy/TrophiesShelfController.h"

#include "engine/core/Console.h"

#include <string>

void TrophyData::RegisterFields(engine::TypeBuilder<TrophyData>& t)
{
    t.Field("m_levelName", &TrophyData::m_levelName);
}

void TrophiesShelfController::Show(bool force)
{
    engine::Console::Log(std::string("TrophiesShelfController.Show(") + (force ? "true" : "false") + ")");
}

void TrophiesShelfController::Initialize()
{
    engine::Console::Log("TrophiesShelfController.Initialize");
}

void TrophiesShelfController::PreviewTrophy()
{
    engine::Console::Log("TrophiesShelfController.PreviewTrophy");
}

void TrophiesShelfController::UnlockTrophy()
{
    engine::Console::Log("TrophiesShelfController.UnlockTrophy");
}

void TrophiesShelfController::SaveTrophy(const TrophyResultData& data)
{
    engine::Console::Log("TrophiesShelfController.SaveTrophy(" + data.LevelName + ", " +
                         std::to_string(data.StarsCount) + " stars)");
}

void TrophiesShelfController::RegisterFields(engine::TypeBuilder<TrophiesShelfController>& t)
{
    t.Field("m_trophies", &TrophiesShelfController::m_trophies);
}
