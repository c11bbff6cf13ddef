#include "core/localization/LocalizationDebug.h"

#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationManager.h"

void LocalizationDebug::OnStart()
{
    m_languages = engine::LocalizationManager::GetAllLanguages();
}

void LocalizationDebug::OnUpdate()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::T))
        Next();
}

void LocalizationDebug::Next()
{
    // An empty list would make the modulo undefined; there is nothing to switch to then.
    if (m_languages.empty())
        return;
    m_index = (m_index + 1) % m_languages.size();
    engine::Console::Log("Current localization: " + m_languages[m_index]);
    engine::LocalizationManager::SetCurrentLanguage(m_languages[m_index]);
}
