/*
 * Passes the level index plus delta to the localised text as a parameter. OnEnable writes the
 * value once and then subscribes UpdateUI to later changes; OnDisable unsubscribes through the
 * same kept pointer.
 */
#include "screens/hud/LevelView.h"

#include "core/state/GameData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

void LevelView::UpdateUI()
{
    engine::LocalizationParamsManager* params = m_localizationParamsManager.Get();
    if (!params)
    {
        engine::Console::LogError("LevelView: no localisation parameters component is set");
        return;
    }
    // The stored index is left unchanged: with delta 1, index 0 is written as "1".
    params->SetParameterValue(LevelNumberParameter, engine::ToText(GameData::LeveIndex()->Value() + delta));
}

void LevelView::OnEnable()
{
    UpdateUI();
    m_levelIndex = GameData::LeveIndex();
    m_listener = m_levelIndex->AddOnValueChanged([this] { UpdateUI(); });
}

void LevelView::OnDisable()
{
    if (m_levelIndex)
        m_levelIndex->RemoveOnValueChanged(m_listener);
    m_levelIndex.reset();
}

void LevelView::RegisterFields(engine::TypeBuilder<LevelView>& t)
{
    t.Field("delta", &LevelView::delta);
    t.Field("textView", &LevelView::textView);
    t.Field("format", &LevelView::format);
    t.Field("m_localizationParamsManager", &LevelView::m_localizationParamsManager);
}
