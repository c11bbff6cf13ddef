#include "crafting/flow/GameManager.h"

#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

void GameManager::PreviewGame()
{
    engine::Console::Log("GameManager.PreviewGame");
}

void GameManager::StartGame()
{
    engine::Console::Log("GameManager.StartGame");
}

void GameManager::Restart()
{
    GameData::SubLevelIndex = 0;
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveScene()->BuildIndex());
}

float GameManager::GameSpeed()
{
    return engine::Time::TimeScale();
}

void GameManager::SetGameSpeed(float value)
{
    engine::Time::SetTimeScale(std::max(1.f, std::fmod(value, 3.f)));
}
